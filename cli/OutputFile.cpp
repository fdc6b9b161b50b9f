// Whole-file writes of pictures and documents, through the program's one writer.
#include "cli/OutputFile.h"

#include "platform/Files.h"

void WriteFileWhole(const std::string& path, const QByteArray& bytes) {
    ReplaceFile(path, std::string(bytes.constData(), std::size_t(bytes.size())));
}
