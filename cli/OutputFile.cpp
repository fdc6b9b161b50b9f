// Whole-file writes of pictures and documents through a temporary file and a rename.
#include "cli/OutputFile.h"

#include "platform/Errors.h"

#include <QFile>
#include <QSaveFile>

void WriteFileWhole(const std::string& path, const QByteArray& bytes) {
    QSaveFile file(QFile::decodeName(path.c_str()));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw FileCreateError(path);
}
