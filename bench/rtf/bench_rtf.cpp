// The RTF reader (letters, notes) against the floor of the document it
// fills: the same text put into a QTextDocument directly, in one piece.
// Interleaved pairs, medians reported; the reader must stay linear in the
// size of the input (time per KB flat across sizes) and its memory bounded
// by what the document itself needs.

#include "platform/rtf/rtf.h"

#include "../support/measure.h"
#include <QElapsedTimer>
#include <QFile>
#include <QTextCursor>
#include <QTextDocument>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// Five pairs of (reader, bare), each on a fresh document.
void pairs(benchmark::State& state, const QByteArray& rtf, const std::function<void(QTextDocument&)>& bare,
           qint64 bytes)
{
    std::vector<double> reader, floor, growth;
    for (auto _ : state) {
        for (int pair = 0; pair < 5; ++pair) {
            {
                QTextDocument document;
                const double before = bench::residentMegabytes();
                QElapsedTimer clock;
                clock.start();
                if (!rtf::read(rtf, document))
                    state.SkipWithError("refused");
                reader.push_back(clock.nsecsElapsed() / 1e6);
                growth.push_back(bench::residentMegabytes() - before);
            }
            QTextDocument document;
            QElapsedTimer clock;
            clock.start();
            bare(document);
            floor.push_back(clock.nsecsElapsed() / 1e6);
        }
    }
    state.counters["input_KB"] = bytes / 1024.0;
    state.counters["reader_ms"] = bench::median(reader);
    state.counters["bare_ms"] = bench::median(floor);
    state.counters["ratio"] = bench::median(reader) / std::max(bench::median(floor), 1e-6);
    state.counters["reader_ms_per_MB"] = bench::median(reader) / (bytes / double(1 << 20));
    state.counters["rss_growth_MB"] = bench::median(growth);
}

// One long paragraph of plain text.
void BM_Paragraph(benchmark::State& state)
{
    const int size = int(state.range(0)) * 1024;
    QByteArray text(size, 'a');
    for (int i = 7; i < size; i += 8)
        text[i] = ' ';
    const QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 " + text + "}";
    pairs(
        state, rtf, [&](QTextDocument& document) { QTextCursor(&document).insertText(QString::fromLatin1(text)); },
        rtf.size());
}

// A control word far longer than RTF allows.
void BM_ControlWord(benchmark::State& state)
{
    const int size = int(state.range(0)) * 1024;
    const QByteArray rtf = "{\\rtf1\\ansi \\" + QByteArray(size, 'x') + " fim}";
    pairs(
        state, rtf, [](QTextDocument& document) { QTextCursor(&document).insertText(QStringLiteral("fim")); },
        rtf.size());
}

// Paragraph marks only (a million is refused: rtf::kMaxParagraphs).
void BM_Paragraphs(benchmark::State& state)
{
    const int count = int(state.range(0));
    QByteArray rtf = "{\\rtf1\\ansi ";
    for (int i = 0; i < count; ++i)
        rtf += "\\par ";
    rtf += "}";
    pairs(
        state, rtf,
        [count](QTextDocument& document) {
            document.setUndoRedoEnabled(false);
            QTextCursor cursor(&document);
            for (int i = 0; i < count; ++i)
                cursor.insertBlock();
        },
        rtf.size());
}

BENCHMARK(BM_Paragraph)->Arg(10)->Arg(40)->Arg(160)->Arg(640)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ControlWord)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Paragraphs)->Arg(10000)->Arg(30000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
