#ifndef ORV_TESTS_CPROGRAM_H
#define ORV_TESTS_CPROGRAM_H

#include <QString>
#include <QStringList>

namespace OrvTest {

// Builds a program from C or C++ sources with gcc or g++ and runs it, for
// tests that check generated code by its behaviour.
class CProgram
{
public:
    // compiler: "gcc" or "g++", found on PATH; flags come before the sources.
    CProgram(const QString &compiler, const QStringList &flags);

    // Builds sources (absolute paths) into folder/name; false with the
    // compiler's messages in error() when it fails or warns.
    bool build(const QStringList &sources, const QString &folder, const QString &name);
    // Runs the built program in its folder; false when it does not exit
    // with status 0. Its standard output is in output().
    bool run();

    const QString &error() const { return error_; }
    const QString &output() const { return output_; }

private:
    QString compiler_;
    QStringList flags_;
    QString executable_;
    QString error_;
    QString output_;
};

} // namespace OrvTest

#endif
