/*
 * Builds a PDF in memory, one numbered object after another, around pictures drawn page by page.
 * An object is put together in object_, then finishObject moves it to document_ and notes where
 * the next one starts; these offsets become the cross-reference table. Drawing commands gather in
 * page_, while the JPEG data waits in scratch files until EndDoc. Some references name objects not
 * yet written, so the order of steps and the numbering depend on each other. The info fields have
 * to be set before BeginDoc, FileName before EndDoc.
 */
#include "viewer/print_pdf.h"

#include "platform/base/paths.h"
#include "platform/base/safe_write.h"
#include "viewer/jpeg_encoder.h"
#include "viewer/page_images.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <stdexcept>

namespace viewer {

namespace {

QByteArray number(qint64 value)
{
    return QByteArray::number(value);
}

const char* const kStandardFonts[] = {"Helvetica",   "Helvetica-Bold", "Helvetica-Oblique", "Helvetica-BoldOblique",
                                      "Courier",     "Courier-Bold",   "Courier-Oblique",   "Courier-BoldOblique",
                                      "Times-Roman", "Times-Bold",     "Times-Italic",      "Times-BoldItalic",
                                      "Symbol",      "ZapfDingbats"};

// Bytes of "stream", "endstream" and "endobj" with their CR LF.
constexpr qsizetype kStreamFraming = 27;

} // namespace

TPrintPDF::TPrintPDF(QObject* owner)
    : QObject(owner), dpiX(screenDpiX()), dpiY(screenDpiY()), font_(std::make_unique<TPDFFont>())
{}

TPrintPDF::~TPrintPDF() = default;

QByteArray TPrintPDF::literal(const QString& value)
{
    QByteArray text = value.toLatin1();
    QByteArray escaped;
    escaped.reserve(text.size());
    // A value a(b) comes out as (a\(b\)); a lone parenthesis left as it is would unbalance the
    // string.
    for (const char c : text) {
        if (c == '\\' || c == '(' || c == ')')
            escaped += '\\';
        escaped += c;
    }
    return '(' + escaped + ')';
}

void TPrintPDF::WriteLine(QByteArray& buffer, const QByteArray& line)
{
    buffer += line;
    buffer += "\r\n";
}

// offsets_ runs one entry ahead: entry n - 1 is the start of object n, and the last entry is the
// end of what is written so far. A 10-byte header and a 200-byte first object give 10, 210.
void TPrintPDF::RecordOffset(qsizetype objectSize)
{
    runningOffset_ += objectSize;
    offsets_.append(number(runningOffset_));
}

QByteArray TPrintPDF::PadOffset(const QByteArray& offset)
{
    return offset.rightJustified(10, '0');
}

void TPrintPDF::finishObject()
{
    WriteLine(object_, "endobj");
    RecordOffset(object_.size());
    document_ += object_;
    object_.clear();
}

// Clears what an earlier document left, so one instance can write several files. The calls at the
// end fix the first numbers: the info dictionary is object 1, as the trailer expects, and page 1's
// content is object 2, already open for drawing.
void TPrintPDF::BeginDoc()
{
    pageNumber_ = 1;
    objectCounter_ = 0;
    runningOffset_ = 0;
    imageCount_ = 0;
    fontCount_ = 0;
    headerLength_ = 0;
    document_.clear();
    object_.clear();
    page_.clear();
    offsets_.clear();
    contents_.clear();
    fonts_.clear();
    tempDir_ = std::make_unique<QTemporaryDir>(base::privateTempDir() + QStringLiteral("/pdf-XXXXXX"));
    WriteHeader();
    WriteInfo();
    StartContent();
}

void TPrintPDF::WriteHeader()
{
    WriteLine(document_, "%PDF-1.4");
    runningOffset_ = document_.size();
    offsets_.append(number(runningOffset_));
}

void TPrintPDF::WriteInfo()
{
    const QDateTime now = QDateTime::currentDateTime();
    WriteLine(object_, number(++objectCounter_) + " 0 obj");
    WriteLine(object_, "<<");
    WriteLine(object_, "/Producer " + literal(Producer));
    WriteLine(object_, "/Author " + literal(Author));
    WriteLine(object_, "/CreationDate (D:" + now.toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + ")");
    WriteLine(object_, "/Creator " + literal(Creator));
    WriteLine(object_, "/Keywords " + literal(Keywords));
    WriteLine(object_, "/Subject " + literal(Subject));
    WriteLine(object_, "/Title " + literal(TITLE));
    WriteLine(object_, "/ModDate ()");
    WriteLine(object_, ">>");
    finishObject();
}

// The stream's length is unknown while drawing goes on, so the dictionary refers to the next
// object number, where EndContent writes it.
void TPrintPDF::StartContent()
{
    const int content = ++objectCounter_;
    WriteLine(object_, number(content) + " 0 obj");
    WriteLine(object_, "<< /Length " + number(content + 1) + " 0 R");
    WriteLine(object_, " >>");
    headerLength_ = object_.size();
    WriteLine(object_, "stream");
    page_.clear();
}

void TPrintPDF::EndContent()
{
    object_ += page_;
    page_.clear();
    WriteLine(object_, "endstream");
    // Leaves the page data alone. endobj is not in object_ yet, but kStreamFraming counts its 8
    // bytes, so they are added first. With 60 bytes of dictionary and 40 of drawing: 119 + 8 - 60
    // - 27 = 40.
    const qsizetype length = object_.size() + 8 /* "endobj" CR LF */ - headerLength_ - kStreamFraming;
    finishObject();

    WriteLine(object_, number(++objectCounter_) + " 0 obj");
    WriteLine(object_, number(length));
    finishObject();
}

// Scales so that 10 by 11.9 inches of bitmap fill an upright page, and 13 by 8 inches any other,
// square ones included. For 612 points at 96 dpi sx is 0.6375, so 100 pixels give 63.75, cut to 63
// points.
void TPrintPDF::DrawBitmap(int x, int y, const QImage& bitmap)
{
    double sx, sy;
    if (PageWidth < PageHeight) {
        sx = PageWidth / (dpiX * 10);
        sy = PageHeight / (dpiY * 11.9);
    } else {
        sx = PageWidth / (dpiX * 13);
        sy = PageHeight / (dpiY * 8);
    }
    DrawPicture(x, y, int(sx * bitmap.width()), int(sy * bitmap.height()), bitmap);
}

void TPrintPDF::DrawPicture(double x, double y, double w, double h, const QImage& bitmap)
{
    // Whole points as integers, others to the hundredth.
    const auto points = [](double v) {
        // The point stops the first loop before the whole part: 12.50 gives 12.5, and 100.00 gives
        // 100, not 1.
        QByteArray text = QByteArray::number(std::round(v * 100) / 100, 'f', 2);
        while (text.endsWith('0'))
            text.chop(1);
        if (text.endsWith('.'))
            text.chop(1);
        return text;
    };
    const int k = ++imageCount_;
    WriteLine(page_, "q");
    // The matrix stretches the image's unit square to w by h. PDF counts y from the bottom edge,
    // so on a 792-point page a picture at y 72 and 200 high is placed at 520.
    WriteLine(page_, points(w) + " 0 0 " + points(h) + ' ' + points(x) + ' ' + points(PageHeight - y - h) + " cm");
    WriteLine(page_, "/Im" + number(k) + " Do");
    WriteLine(page_, "Q");
    WriteImageFile(bitmap, k);
}

QString TPrintPDF::imageFilePath(int imageNumber) const
{
    return tempDir_->filePath(QStringLiteral("~tmpim") + QString::number(imageNumber));
}

// Stores the image object without its first and last lines, because its number is known only in
// EndDoc; WriteImage adds them there.
void TPrintPDF::WriteImageFile(const QImage& bitmap, int imageNumber)
{
    const QByteArray jpeg = encodeJpeg(bitmap, 90);
    QByteArray text;
    WriteLine(text, "<< /Type /XObject");
    WriteLine(text, "/Subtype /Image");
    WriteLine(text, "/Width " + number(bitmap.width()));
    WriteLine(text, "/Height " + number(bitmap.height()));
    WriteLine(text, "/ColorSpace /DeviceRGB");
    WriteLine(text, "/BitsPerComponent 8");
    WriteLine(text, "/Length " + number(jpeg.size()));
    WriteLine(text, "/Name /Im" + number(imageNumber));
    WriteLine(text, "/Filter [/DCTDecode]");
    WriteLine(text, ">>");
    WriteLine(text, "stream");
    text += jpeg;

    if (!tempDir_ || !tempDir_->isValid())
        throw std::runtime_error("cannot create a temporary folder for the PDF pictures");
    // Scratch pictures of this export: checked, not synced.
    QString error;
    if (!base::writeFileSafely(imageFilePath(imageNumber), text, &error, {.sync = false}))
        throw std::runtime_error(("cannot write " + error).toStdString());
}

// For use between pages: BeginDoc has already opened the first, and a call after the last picture
// would add an empty page.
void TPrintPDF::NewPage()
{
    ++pageNumber_;
    EndContent();
    StartContent();
}

void TPrintPDF::WriteOutlines()
{
    outlinesObject_ = ++objectCounter_;
    WriteLine(object_, number(outlinesObject_) + " 0 obj");
    WriteLine(object_, "<< /Type /Outlines");
    WriteLine(object_, "/Count 0");
    WriteLine(object_, ">>");
    finishObject();
}

void TPrintPDF::WriteFont(const QByteArray& baseFont)
{
    const int font = ++objectCounter_;
    ++fontCount_;
    WriteLine(object_, number(font) + " 0 obj");
    WriteLine(object_, "<< /Type /Font");
    WriteLine(object_, "/Subtype /Type1");
    WriteLine(object_, "/Name /F" + number(fontCount_));
    WriteLine(object_, "/BaseFont /" + baseFont);
    WriteLine(object_, "/Encoding /WinAnsiEncoding");
    WriteLine(object_, ">>");
    finishObject();
    fonts_.push_back(font);
}

void TPrintPDF::WriteStandardFonts()
{
    for (const char* name : kStandardFonts)
        WriteFont(name);
}

void TPrintPDF::WritePages()
{
    pagesObject_ = ++objectCounter_;
    WriteLine(object_, number(pagesObject_) + " 0 obj");
    WriteLine(object_, "<< /Type /Pages");
    WriteLine(object_, "/Kids [");
    // Names page objects still to come: the resources, the images and then the pages follow this
    // object. With one page and one picture this is object 19, the resources 20, the image 21 and
    // the page 19 + 1 + 1 + 1 = 22.
    for (int j = 1; j <= pageNumber_; ++j)
        WriteLine(object_, number(pagesObject_ + imageCount_ + 1 + j) + " 0 R");
    WriteLine(object_, "]");
    WriteLine(object_, "/Count " + number(pageNumber_));
    WriteLine(object_, ">>");
    finishObject();
    contents_.clear();
    // After the info object each page took two numbers, content and length, so the contents are
    // objects 2, 4, 6.
    for (int j = 1; j <= pageNumber_; ++j)
        contents_.push_back(2 * j);
}

void TPrintPDF::WriteResources()
{
    resourcesObject_ = ++objectCounter_;
    WriteLine(object_, number(resourcesObject_) + " 0 obj");
    WriteLine(object_, "<< /ProcSet [ /PDF /Text /ImageC]");
    WriteLine(object_, "/XObject << ");
    // Relies on the images being written directly after this object, in drawing order.
    for (int i = 1; i <= imageCount_; ++i)
        WriteLine(object_, "/Im" + number(i) + ' ' + number(resourcesObject_ + i) + " 0 R");
    WriteLine(object_, ">>");
    WriteLine(object_, "/Font << ");
    for (std::size_t j = 0; j < fonts_.size(); ++j)
        WriteLine(object_, "/F" + number(qint64(j) + 1) + ' ' + number(fonts_[j]) + " 0 R ");
    WriteLine(object_, ">>");
    WriteLine(object_, ">>");
    finishObject();
}

void TPrintPDF::WriteImage(int imageNumber)
{
    QFile file(imageFilePath(imageNumber));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(("cannot read " + file.fileName() + ": " + file.errorString()).toStdString());
    WriteLine(object_, number(++objectCounter_) + " 0 obj");
    object_ += file.readAll();
    object_ += "\r\n";
    WriteLine(object_, "endstream");
    finishObject();
}

void TPrintPDF::WritePage(int pageIndex)
{
    WriteLine(object_, number(++objectCounter_) + " 0 obj");
    WriteLine(object_, "<< /Type /Page");
    WriteLine(object_, "/Parent " + number(pagesObject_) + " 0 R");
    // Read at the end for the whole document, while DrawPicture used PageHeight at drawing time; a
    // change in between would shift the pictures.
    WriteLine(object_, "/MediaBox [ 0 0 " + number(PageWidth) + ' ' + number(PageHeight) + "]");
    WriteLine(object_, "/Contents " + number(contents_.at(std::size_t(pageIndex))) + " 0 R");
    WriteLine(object_, "/Resources " + number(resourcesObject_) + " 0 R");
    WriteLine(object_, ">>");
    finishObject();
}

void TPrintPDF::WriteCatalog()
{
    catalogObject_ = ++objectCounter_;
    WriteLine(object_, number(catalogObject_) + " 0 obj");
    WriteLine(object_, "<< /Type /Catalog");
    WriteLine(object_, "/Pages " + number(pagesObject_) + " 0 R");
    WriteLine(object_, "/Outlines " + number(outlinesObject_) + " 0 R");
    WriteLine(object_, ">>");
    finishObject();
}

// Has to follow the last finishObject and writes straight to document_, so that offsets_.last() is
// still the position of the xref keyword. The size includes the free entry 0: 23 objects give 24.
// With CR LF an entry takes 20 bytes, the fixed width by which readers find it.
void TPrintPDF::WriteXref()
{
    const int size = ++objectCounter_;
    WriteLine(document_, "xref");
    WriteLine(document_, "0 " + number(size));
    WriteLine(document_, "0000000000 65535 f");
    for (int i = 1; i < size; ++i)
        WriteLine(document_, PadOffset(offsets_.at(i - 1)) + " 00000 n");
    WriteLine(document_, "trailer");
    WriteLine(document_, "<< /Size " + number(size));
    WriteLine(document_, "/Root " + number(catalogObject_) + " 0 R");
    WriteLine(document_, "/Info 1 0 R");
    WriteLine(document_, ">>");
    WriteLine(document_, "startxref");
    WriteLine(document_, offsets_.last());
}

// Keep this order: WritePages and WriteResources have computed object numbers from it. If a step
// throws, tempDir_ keeps the scratch folder until the next BeginDoc or the destructor.
void TPrintPDF::EndDoc()
{
    EndContent();
    WriteOutlines();
    WriteStandardFonts();
    WritePages();
    WriteResources();
    for (int i = 1; i <= imageCount_; ++i)
        WriteImage(i);
    for (int j = 0; j < pageNumber_; ++j)
        WritePage(j);
    WriteCatalog();
    WriteXref();
    WriteLine(document_, "%%EOF");

    QString error;
    if (!base::writeFileSafely(FileName, document_, &error))
        throw std::runtime_error(("cannot write " + error).toStdString());

    for (int i = 1; i <= imageCount_; ++i)
        QFile::remove(imageFilePath(i));
    tempDir_.reset();
}

} // namespace viewer
