#pragma once
// TPrintPDF: writes a PDF 1.4 file whose pages are pictures. BeginDoc, any
// number of DrawBitmap per page, NewPage between pages, EndDoc once; the whole
// file is built in memory and written by EndDoc, except the page pictures,
// which wait as JPEG objects in a private temporary folder until then.

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QTemporaryDir;

namespace viewer {

// Kept for the component's interface; the writer draws no text.
class TPDFFont {
public:
    int Size1 = 4;
    int Size2 = 12;
};

class TPrintPDF : public QObject {
    Q_OBJECT
public:
    explicit TPrintPDF(QObject* owner = nullptr);
    ~TPrintPDF() override;

    QString FileName;
    QString TITLE;
    int PageWidth = 612;
    int PageHeight = 792;
    int LineWidth = 1;
    QString Author;
    QString Creator;
    QString Keywords;
    QString Subject;
    QString Producer;
    TPDFFont* Font() const { return font_.get(); }
    bool Compress = false;

    int PageNumber() const { return pageNumber_; }

    // Resolution the bitmaps are measured in; the screen's by default.
    qreal dpiX = 96;
    qreal dpiY = 96;

    void BeginDoc();
    // x from the left edge, y from the top edge to the picture's top, points.
    void DrawBitmap(int x, int y, const QImage& bitmap);
    // The picture at (x, y) from the page's top left, w x h points.
    void DrawPicture(double x, double y, double w, double h, const QImage& bitmap);
    void NewPage();
    // Writes FileName; throws std::runtime_error when a file cannot be
    // written or read.
    void EndDoc();

    // The PDF literal-string form of a value: \, ( and ) escaped.
    static QByteArray literal(const QString& value);

private:
    static void WriteLine(QByteArray& buffer, const QByteArray& line);
    void RecordOffset(qsizetype objectSize);
    static QByteArray PadOffset(const QByteArray& offset);
    void finishObject();

    void WriteHeader();
    void WriteInfo();
    void StartContent();
    void EndContent();
    void WriteImageFile(const QImage& bitmap, int imageNumber);
    void WriteOutlines();
    void WriteStandardFonts();
    void WriteFont(const QByteArray& baseFont);
    void WritePages();
    void WriteResources();
    void WriteImage(int imageNumber);
    void WritePage(int pageIndex);
    void WriteCatalog();
    void WriteXref();
    QString imageFilePath(int imageNumber) const;

    std::unique_ptr<TPDFFont> font_;
    int pageNumber_ = 0;

    QByteArray document_;
    QByteArray object_;
    QByteArray page_;
    int objectCounter_ = 0;
    qsizetype runningOffset_ = 0;
    QList<QByteArray> offsets_;
    std::vector<int> contents_;
    std::vector<int> fonts_;
    int imageCount_ = 0;
    int fontCount_ = 0;
    qsizetype headerLength_ = 0;
    int outlinesObject_ = 0;
    int pagesObject_ = 0;
    int resourcesObject_ = 0;
    int catalogObject_ = 0;
    std::unique_ptr<QTemporaryDir> tempDir_;
};

} // namespace viewer
