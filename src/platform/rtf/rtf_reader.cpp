/*
 * Parses RTF in a single forward pass and fills a QTextDocument through a cursor. Reader::run
 * splits the bytes into groups, control words and characters; control() changes the current State,
 * and put() sends each character to the text run, the font table, the colour table or nowhere.
 * Text gathers in run_ and reaches the document only in flush(), when the look changes, a
 * paragraph ends or the input is done. A refusal goes through fail(), which empties the document
 * again, so no half-read text is left behind.
 */
#include "platform/rtf/cp1252.h"
#include "platform/rtf/rtf.h"

#include <QColor>
#include <QMap>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cctype>
#include <vector>

namespace rtf {

namespace {

// Where the characters of the current group go; put() makes the choice.
enum class Destination { Text, FontTable, ColorTable, Skip };

// All that a group can change. '{' pushes a copy and '}' brings it back, so formatting set inside
// a group ends with it. The defaults match what \plain sets: 24 half-points is 12 pt, and font -1
// means none chosen.
struct State {
    Destination destination = Destination::Text;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int font = -1;
    int halfPoints = 24;
    int color = 0;
    int ucSkip = 1;
    Qt::Alignment alignment = Qt::AlignLeft;
};

// Good for one run only: the tables, the paragraph count and the pending text are not reset.
class Reader {
public:
    Reader(const QByteArray& in, QTextDocument& doc) : in_(in), doc_(doc), cursor_(&doc) {}

    bool run(QString* error)
    {
        if (!looksLikeRtf(in_))
            return fail(error, QStringLiteral("O arquivo não é um documento RTF."));
        std::vector<State> stack;
        State state;
        int pendingSkip = 0; // characters still to skip after a \uN
        qsizetype i = 0;
        const qsizetype n = in_.size();
        while (i < n) {
            // newParagraph() cannot refuse by itself; it only counts past the limit, and the loop
            // stops here before the next byte.
            if (paragraphs_ > kMaxParagraphs)
                return fail(error, QStringLiteral("Documento RTF inválido: parágrafos demais."));
            const char c = in_[i];
            if (c == '{') {
                if (static_cast<int>(stack.size()) >= kMaxDepth)
                    return fail(error, QStringLiteral("Documento RTF inválido: grupos aninhados demais."));
                // The copy is saved before the test for \*, so only the inner group is skipped and
                // the outer destination returns at its '}'. Groups inside a skipped one start from
                // its state and are skipped too.
                stack.push_back(state);
                ++i;
                // "{\*\dest": a destination this reader does not know
                if (i + 1 < n && in_[i] == '\\' && in_[i + 1] == '*')
                    state.destination = Destination::Skip;
                continue;
            }
            if (c == '}') {
                if (stack.empty())
                    return fail(error, QStringLiteral("Documento RTF inválido: chaves desbalanceadas."));
                // The last name in a font group may lack its ';', so it is stored here before the
                // state goes back.
                if (state.destination == Destination::FontTable && !fontName_.isEmpty())
                    closeFont();
                state = stack.back();
                stack.pop_back();
                ++i;
                if (stack.empty()) {
                    // text after the outermost group is ignored
                    break;
                }
                continue;
            }
            if (c == '\\') {
                ++i;
                if (i >= n)
                    break;
                const char d = in_[i];
                if (d == '\\' || d == '{' || d == '}') {
                    put(state, QChar(d), pendingSkip);
                    ++i;
                    continue;
                }
                if (d == '\'') {
                    if (i + 2 >= n)
                        return fail(error, QStringLiteral("Documento RTF inválido: caractere incompleto."));
                    bool ok = false;
                    const int byte = in_.mid(i + 1, 2).toInt(&ok, 16);
                    // Both digits are consumed even when they are not hexadecimal; such a
                    // character is dropped and reading goes on.
                    i += 3;
                    if (!ok)
                        continue;
                    put(state, cp1252::toUnicode(static_cast<unsigned char>(byte)), pendingSkip);
                    continue;
                }
                if (d == '*') {
                    state.destination = Destination::Skip;
                    ++i;
                    continue;
                }
                if (d == '~') {
                    put(state, QChar(0xA0), pendingSkip);
                    ++i;
                    continue;
                }
                if (d == '\r' || d == '\n') {
                    // A backslash before a line break means the same as \par.
                    newParagraph(state);
                    ++i;
                    continue;
                }
                if (!std::isalpha(static_cast<unsigned char>(d))) {
                    ++i; // other control symbols (\-, \_ ...) carry no text here
                    continue;
                }
                // A control word longer than RTF allows is read whole and ignored.
                const qsizetype start = i;
                while (i < n && std::isalpha(static_cast<unsigned char>(in_[i])))
                    ++i;
                // An empty word matches nothing in control(), yet its parameter is still consumed
                // below, so it does not leak into the text.
                const QByteArray word = i - start <= kMaxControlWord ? in_.mid(start, i - start) : QByteArray();
                bool hasParam = false;
                long long param = 0;
                bool negative = false;
                if (i < n && in_[i] == '-') {
                    negative = true;
                    ++i;
                }
                int digits = 0;
                while (i < n && std::isdigit(static_cast<unsigned char>(in_[i]))) {
                    // Ten digits at most are added up, which keeps param far from overflowing; the
                    // others are read and dropped. For example, 99999999999 becomes 9999999999 and
                    // is then clamped to 2147483647.
                    if (digits < 10)
                        param = param * 10 + (in_[i] - '0');
                    ++digits;
                    ++i;
                    hasParam = true;
                }
                if (negative)
                    param = -param;
                // One space belongs to the control word as its end; a second one is text.
                if (i < n && in_[i] == ' ')
                    ++i;
                control(state, word, hasParam,
                        static_cast<int>(std::clamp<long long>(param, -2147483647LL, 2147483647LL)), pendingSkip);
                continue;
            }
            // Bare line breaks only lay out the source and are not text.
            if (c == '\r' || c == '\n') {
                ++i;
                continue;
            }
            // Raw bytes from 0x80 up are read as code page 1252, like \'hh.
            put(state,
                QChar(static_cast<unsigned char>(c) < 0x80 ? QChar(c)
                                                           : cp1252::toUnicode(static_cast<unsigned char>(c))),
                pendingSkip);
            ++i;
        }
        // Input that stops inside a group ends up here, also when its last byte is a lone
        // backslash. Text already inserted is cleared by fail().
        if (!stack.empty())
            return fail(error, QStringLiteral("Documento RTF inválido: chaves desbalanceadas."));
        flush();
        return true;
    }

private:
    bool fail(QString* error, const QString& text)
    {
        doc_.clear();
        if (error)
            *error = text;
        return false;
    }

    // Stores the collected name under the number of the last \f, without its ';' and outer blanks.
    // A name seen before any \f is dropped.
    void closeFont()
    {
        QString name = fontName_.trimmed();
        if (name.endsWith(u';'))
            name.chop(1);
        if (fontIndex_ >= 0)
            fonts_.insert(fontIndex_, name.trimmed());
        fontName_.clear();
    }

    void put(State& state, QChar ch, int& pendingSkip)
    {
        // Fallback characters are counted here, after decoding, so a \'hh or an escaped brace
        // counts as one.
        if (pendingSkip > 0) {
            --pendingSkip;
            return;
        }
        switch (state.destination) {
        case Destination::Skip:
            return;
        case Destination::FontTable:
            fontName_ += ch;
            if (ch == u';')
                closeFont();
            return;
        case Destination::ColorTable:
            if (ch == u';') {
                // An entry without red, green or blue becomes an invalid colour but still takes a
                // number. "{\colortbl ;\red255\green0\blue0;}" gives an invalid entry 0 and red as
                // entry 1, which \cf1 selects.
                colors_.push_back(hasColor_ ? QColor(red_, green_, blue_) : QColor());
                red_ = green_ = blue_ = 0;
                hasColor_ = false;
            }
            return;
        case Destination::Text:
            break;
        }
        // Text goes in runs of one format: a character at a time would make a
        // long paragraph quadratic.
        if (!run_.isEmpty() && !sameLook(runState_, state))
            flush();
        if (run_.isEmpty())
            runState_ = state;
        // Alignment belongs to the block, so the latest character's value wins when the run is
        // flushed.
        alignment_ = state.alignment;
        run_ += ch;
    }

    // Compares only what flush() turns into a character format. Alignment is left out, so changing
    // it does not split a run.
    static bool sameLook(const State& a, const State& b)
    {
        return a.bold == b.bold && a.italic == b.italic && a.underline == b.underline && a.font == b.font
            && a.halfPoints == b.halfPoints && a.color == b.color;
    }

    void alignBlock(Qt::Alignment alignment)
    {
        QTextBlockFormat block = cursor_.blockFormat();
        if (block.alignment() != alignment) {
            block.setAlignment(alignment);
            cursor_.setBlockFormat(block);
        }
    }

    // Inserts the pending run with the look it was started in, not the current state, which may
    // already have changed. An empty run does nothing, so callers need not check.
    void flush()
    {
        if (run_.isEmpty())
            return;
        alignBlock(alignment_);
        QTextCharFormat format;
        format.setFontWeight(runState_.bold ? QFont::Bold : QFont::Normal);
        format.setFontItalic(runState_.italic);
        format.setFontUnderline(runState_.underline);
        // RTF counts sizes in half-points: 21 gives 10.5 pt.
        format.setFontPointSize(qBound(1, runState_.halfPoints, 3000) / 2.0);
        // An unknown font number, -1 included, sets no family and leaves the choice to the
        // document.
        if (fonts_.contains(runState_.font))
            format.setFontFamilies({fonts_.value(runState_.font)});
        // Number 0, numbers beyond the table and invalid entries set no colour.
        if (runState_.color > 0 && runState_.color < static_cast<int>(colors_.size())
            && colors_[runState_.color].isValid())
            format.setForeground(colors_[runState_.color]);
        cursor_.insertText(run_, format);
        run_.clear();
    }

    void newParagraph(State& state)
    {
        // A \par inside a table or a skipped group must not break the text.
        if (state.destination != Destination::Text)
            return;
        flush();
        if (++paragraphs_ > kMaxParagraphs)
            return;
        // Repeated after flush() because an empty paragraph has no run to carry its alignment. The
        // new block then starts with the same block format.
        alignBlock(state.alignment);
        cursor_.insertBlock(cursor_.blockFormat());
    }

    void control(State& state, const QByteArray& word, bool hasParam, int param, int& pendingSkip)
    {
        // "\b" and "\b1" switch on, "\b0" switches off.
        const bool on = !hasParam || param != 0;
        if (word == "fonttbl")
            state.destination = Destination::FontTable;
        else if (word == "colortbl")
            state.destination = Destination::ColorTable;
        else if (word == "stylesheet" || word == "info" || word == "pict" || word == "object" || word == "header"
                 || word == "footer" || word == "listtable" || word == "listoverridetable" || word == "generator"
                 || word == "themedata" || word == "latentstyles" || word == "rsidtbl" || word == "xmlnstbl"
                 || word == "datastore" || word == "fldinst" || word == "headerl" || word == "headerr"
                 || word == "footerl" || word == "footerr")
            state.destination = Destination::Skip;
        else if (word == "f") {
            // Inside the font table \f numbers the entry that follows; elsewhere it selects a
            // font. A name still open must be stored first, while fontIndex_ is its own number.
            if (state.destination == Destination::FontTable) {
                if (!fontName_.isEmpty())
                    closeFont();
                fontIndex_ = param;
            } else {
                state.font = param;
            }
        } else if (word == "red") {
            // Components wait in red_, green_ and blue_ until the ';' that put() receives.
            red_ = qBound(0, param, 255);
            hasColor_ = true;
        } else if (word == "green") {
            green_ = qBound(0, param, 255);
            hasColor_ = true;
        } else if (word == "blue") {
            blue_ = qBound(0, param, 255);
            hasColor_ = true;
        } else if (word == "b")
            state.bold = on;
        else if (word == "i")
            state.italic = on;
        else if (word == "ul")
            state.underline = on;
        else if (word == "ulnone")
            state.underline = false;
        else if (word == "fs")
            state.halfPoints = hasParam ? qBound(1, param, 3000) : 24;
        else if (word == "cf")
            state.color = param;
        else if (word == "plain") {
            state.bold = state.italic = state.underline = false;
            state.halfPoints = 24;
            state.font = -1;
            state.color = 0;
        } else if (word == "pard")
            state.alignment = Qt::AlignLeft;
        else if (word == "ql")
            state.alignment = Qt::AlignLeft;
        else if (word == "qc")
            state.alignment = Qt::AlignHCenter;
        else if (word == "qr")
            state.alignment = Qt::AlignRight;
        else if (word == "qj")
            state.alignment = Qt::AlignJustify;
        else if (word == "par")
            newParagraph(state);
        else if (word == "line")
            put(state, QChar(QChar::LineSeparator), pendingSkip);
        else if (word == "tab")
            put(state, QChar(u'\t'), pendingSkip);
        else if (word == "uc")
            state.ucSkip = qBound(0, param, 10);
        else if (word == "u") {
            // The parameter is a signed 16-bit number: -10179 becomes 55357, or 0xD83D. Characters
            // beyond 16 bits come as two such words, one for each surrogate.
            int code = param;
            if (code < 0)
                code += 65536;
            put(state, QChar(static_cast<char16_t>(code & 0xFFFF)), pendingSkip);
            pendingSkip = state.ucSkip;
        } else if (word == "emdash")
            put(state, QChar(0x2014), pendingSkip);
        else if (word == "endash")
            put(state, QChar(0x2013), pendingSkip);
        else if (word == "bullet")
            put(state, QChar(0x2022), pendingSkip);
        else if (word == "lquote")
            put(state, QChar(0x2018), pendingSkip);
        else if (word == "rquote")
            put(state, QChar(0x2019), pendingSkip);
        else if (word == "ldblquote")
            put(state, QChar(0x201C), pendingSkip);
        else if (word == "rdblquote")
            put(state, QChar(0x201D), pendingSkip);
    }

    static constexpr qsizetype kMaxControlWord = 32;

    // Input and document are held by reference and must outlive the reader.
    const QByteArray& in_;
    QTextDocument& doc_;
    QTextCursor cursor_;
    QString run_; // text not yet in the document, all in runState_'s look
    State runState_;
    Qt::Alignment alignment_ = Qt::AlignLeft;
    int paragraphs_ = 0;
    QMap<int, QString> fonts_;
    QString fontName_;
    int fontIndex_ = -1;
    // The position is the number that \cf uses, so invalid entries must stay in.
    std::vector<QColor> colors_;
    int red_ = 0, green_ = 0, blue_ = 0;
    bool hasColor_ = false;
};

} // namespace

// Tests the first five bytes only; a blank or byte order mark before them makes it false.
bool looksLikeRtf(const QByteArray& bytes)
{
    return bytes.startsWith("{\\rtf");
}

bool read(const QByteArray& bytes, QTextDocument& document, QString* error)
{
    // Cleared before the size check, so that a refusal for size leaves the document empty as well.
    document.clear();
    if (bytes.size() > kMaxInput) {
        if (error)
            *error = QStringLiteral("Documento RTF grande demais.");
        return false;
    }
    // Nothing of a load is ever undone piece by piece: no undo history.
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    Reader reader(bytes, document);
    const bool ok = reader.run(error);
    // The caller's setting comes back after a refusal too, since run() reports one by its return
    // value.
    document.setUndoRedoEnabled(undo);
    return ok;
}

} // namespace rtf
