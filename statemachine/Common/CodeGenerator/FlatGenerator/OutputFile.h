#ifndef ORV_CODEGENERATOR_FLATGENERATOR_OUTPUTFILE_H
#define ORV_CODEGENERATOR_FLATGENERATOR_OUTPUTFILE_H

#include <QByteArray>
#include <QString>

#include <sstream>
#include <string>

// Line ends and indentation written by count, so that generated code reads
// "file << IND2 << text << NL1".
struct NewLines
{
    int count;
};

struct Indentation
{
    int count;
};

// The only counts the flat generator writes.
constexpr NewLines NL1{1};
constexpr NewLines NL2{2};
constexpr NewLines NL3{3};
constexpr NewLines NL4{4};
constexpr Indentation IND1{1};
constexpr Indentation IND2{2};
constexpr Indentation IND3{3};
constexpr Indentation IND4{4};

// The text of a generated C file, built in memory; the generator writes it
// once the whole machine has generated.
class OutputFile : public std::ostringstream
{
public:
    OutputFile();

    // The text so far, as written to the file.
    QByteArray bytes() const;

    const std::string &indentUnit() const { return indentUnit_; }
    const std::string &lineEnd() const { return lineEnd_; }

private:
    std::string indentUnit_;
    std::string lineEnd_;
};

OutputFile &operator<<(OutputFile &file, const NewLines &lines);
OutputFile &operator<<(OutputFile &file, const Indentation &indentation);
// Generated C is Latin-1, like the model texts it is made of.
OutputFile &operator<<(OutputFile &file, const QString &text);

// Anything a std::ostream writes, keeping the OutputFile type for the
// manipulators that follow in the same chain.
template <typename T>
OutputFile &operator<<(OutputFile &file, const T &value)
{
    static_cast<std::ostream &>(file) << value;
    return file;
}

#endif
