/*
 * Text stream held in memory in which generated C files are composed: the operators for line
 * breaks, indentation and QString append to it and return it for chaining, and bytes() gives the
 * result.
 */
#include "Common/CodeGenerator/FlatGenerator/OutputFile.h"

namespace {

// The cast selects the standard stream insertion; a count of zero or less writes nothing.
void repeat(OutputFile &file, const std::string &text, int count)
{
    for (int i = 0; i < count; ++i)
        static_cast<std::ostream &>(file) << text;
}

} // namespace

OutputFile::OutputFile() : indentUnit_("\t"), lineEnd_("\n")
{
}

QByteArray OutputFile::bytes() const
{
    return QByteArray::fromStdString(str());
}

OutputFile &operator<<(OutputFile &file, const NewLines &lines)
{
    repeat(file, file.lineEnd(), lines.count);
    return file;
}

OutputFile &operator<<(OutputFile &file, const Indentation &indentation)
{
    repeat(file, file.indentUnit(), indentation.count);
    return file;
}

OutputFile &operator<<(OutputFile &file, const QString &text)
{
    const QByteArray bytes = text.toLatin1();
    file.write(bytes.constData(), bytes.size());
    return file;
}
