#ifndef ORV_TESTS_SHAREDLIBRARYBUILD_H
#define ORV_TESTS_SHAREDLIBRARYBUILD_H

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace OrvTest {

// Outcome of building a shared library with g++.
struct SharedLibraryBuild
{
    bool compilerFound = false;
    bool built = false;
    QByteArray diagnostics; // compiler errors and warnings
};

// The flags every simulation library is built with in the tests.
QStringList sharedLibraryFlags();

// Builds the C++ sources (absolute paths) into the shared library at
// library with g++ and sharedLibraryFlags(), in the library's folder.
SharedLibraryBuild buildSharedLibrary(const QStringList &sources, const QString &library,
                                      const QStringList &extraFlags = QStringList());

} // namespace OrvTest

#endif
