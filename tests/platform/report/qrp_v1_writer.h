/*
 * Serialises a prepared report into one byte array: header, image table, then the pages with their
 * items. The images come first, so that image items can refer to them by index. An item is a
 * one-byte tag followed by its bare fields, without names or lengths, so a reader has to consume
 * exactly the sequence written here.
 */
#pragma once
// Writes a prepared report in the first .qrp layout (a QDataStream with the
// font and colours on every item), as files saved before the current version.

#include "platform/report/prepared_report.h"

#include <QDataStream>
#include <QHash>

namespace qn::test {

inline QByteArray qrpVersion1(const report::PreparedReport& report)
{
    using namespace report;
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // Pins how Qt types are encoded, so the bytes stay the same whichever Qt 6 version builds the
    // tests.
    out.setVersion(QDataStream::Qt_6_0);
    out << quint32(0x514E5250) << quint16(1) << report.title << report.deviceDpi;
    out << report.format.paperSize << qint32(report.format.orientation) << report.format.margins;
    QHash<QByteArray, quint32> imageIndex;
    std::vector<QByteArray> images;
    // Stores identical image data once, numbered by first appearance: items with data A, B, A give
    // the table A, B and the indexes 0, 1, 0.
    for (int p = 1; p <= report.pageCount(); ++p)
        for (const auto& item : report.page(p).items)
            if (const auto* image = std::get_if<ImageRun>(&item); image && !imageIndex.contains(image->data)) {
                imageIndex.insert(image->data, quint32(images.size()));
                images.push_back(image->data);
            }
    out << quint32(images.size());
    for (const auto& image : images)
        out << image;
    // Shared by rectangles and ellipses; a rectangle's radius follows these four fields.
    auto shape = [&](const ShapeStyle& s) { out << s.penWidth << s.penColor << qint32(s.penStyle) << s.fill; };
    out << quint32(report.pageCount());
    for (int p = 1; p <= report.pageCount(); ++p) {
        const PreparedPage& page = report.page(p);
        out << page.size << qint32(page.orientation) << quint32(page.items.size());
        for (const auto& item : page.items) {
            if (const auto* t = std::get_if<TextRun>(&item)) {
                out << quint8(1) << t->rect << t->text << t->font.family << t->font.pointSize << t->font.bold
                    << t->font.italic << t->font.underline << t->font.strikeOut << t->color << qint32(t->alignment)
                    << t->wordWrap << t->clip;
            } else if (const auto* l = std::get_if<LineRun>(&item)) {
                out << quint8(2) << l->line << l->width << l->color << qint32(l->style);
            } else if (const auto* r = std::get_if<RectRun>(&item)) {
                out << quint8(3) << r->rect;
                shape(r->style);
                out << r->radius;
            } else if (const auto* e = std::get_if<EllipseRun>(&item)) {
                out << quint8(4) << e->rect;
                shape(e->style);
            } else if (const auto* i = std::get_if<ImageRun>(&item)) {
                out << quint8(5) << i->rect << imageIndex.value(i->data);
            }
        }
    }
    return bytes;
}

} // namespace qn::test
