#pragma once
// Where product photos live: the photo-folder setting ([IMAGEM] PASTA_FOTOS),
// by default the "imagem" folder beside the database. A stored FOTO_PROD
// written on another machine (a Windows path) is found by its file name there.

#include <QString>

namespace photo {

// The photo folder (not created).
QString folder();
// The file of a product's photo: <folder>/<code>.JPG.
QString fileFor(qint64 code);
// The existing file a stored FOTO_PROD names; empty when there is none.
QString resolveStored(const QString& stored);
// Copies source over <folder>/<code>.JPG (the folder is created when
// missing); returns the target path. Throws std::runtime_error on failure.
QString store(const QString& source, qint64 code);
// Deletes the product's photo file; false when there was none to delete.
bool remove(qint64 code);

} // namespace photo
