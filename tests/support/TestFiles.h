#ifndef ORV_TESTS_TESTFILES_H
#define ORV_TESTS_TESTFILES_H

#include <QByteArray>
#include <QMap>
#include <QString>

#include <string>

namespace OrvTest {

// Writes bytes to a new file at path (parent folders must exist); false
// when the file cannot be written.
bool writeFile(const QString &path, const QByteArray &bytes);

// The bytes of the file at path; empty when it cannot be read.
QByteArray readFile(const QString &path);

// Copies every file below source, hidden ones too, into target, which is
// made with the folders between; false at the first that cannot be copied.
bool copyTree(const QString &source, const QString &target);

// How the tree actual differs from expected, both by their entries' paths:
// the first path that actual lacks, holds with other bytes or holds beside;
// empty when they are equal.
QString treeChange(const QMap<QString, QByteArray> &expected, const QMap<QString, QByteArray> &actual);

// Where two texts first differ, as "line N: <expected line> became <actual
// line>"; empty when they are equal.
QByteArray firstDifference(const QByteArray &expected, const QByteArray &actual);

// path in the local 8-bit encoding, as the model's file functions take it.
std::string pathText(const QString &path);

} // namespace OrvTest

#endif
