#include "Common/CodeGenerator/FlatGenerator/OutputFile.h"

namespace {

void repeat(OutputFile &file, const std::string &text, int count)
{
    for (int i = 0; i < count && file.good(); ++i)
        static_cast<std::ostream &>(file) << text;
}

} // namespace

OutputFile::OutputFile() : indentUnit_("\t"), lineEnd_("\n")
{
}

bool OutputFile::open(const std::string &path, const char *indentUnit)
{
    indentUnit_ = indentUnit;
    if (is_open())
        close();
    std::ofstream::open(path, std::ios::out | std::ios::trunc);
    if (is_open())
        clear();
    else
        setstate(std::ios::failbit);
    return is_open();
}

bool OutputFile::finish()
{
    flush();
    close();
    return !fail();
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
