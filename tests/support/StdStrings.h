#ifndef ORV_TESTS_STDSTRINGS_H
#define ORV_TESTS_STDSTRINGS_H

// The model's 8-bit texts in test data columns, and readable QCOMPARE
// failures for them.

#include <QTest>

#include <string>
#include <vector>

Q_DECLARE_METATYPE(std::string)

namespace QTest {

template <>
inline char *toString(const std::string &text)
{
    return QTest::toString(QString::fromLatin1(text.data(), static_cast<int>(text.size())));
}

template <>
inline char *toString(const std::vector<std::string> &texts)
{
    QStringList list;
    for (const std::string &text : texts)
        list << QString::fromLatin1(text.data(), static_cast<int>(text.size()));
    return QTest::toString(list.join(QStringLiteral(" | ")));
}

} // namespace QTest

#endif
