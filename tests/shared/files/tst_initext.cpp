/*
 * Compares IniText with QSettings in both directions, taking QSettings' output as the expected
 * result, so no expected bytes or values are spelled out in the rows. The writing test saves a map
 * through QSettings, compares the bytes with those of IniText::write, then parses them both ways.
 * The reading test starts from raw text and needs only the parsing half. Both get their paths from
 * newPath() in one temporary folder, and compare maps with same(), which is strict about types.
 */
#include "files/IniText.h"

#include "TestEnvironment.h"
#include "TestFiles.h"

#include <QPoint>
#include <QRect>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

// The settings text against Qt's own QSettings in INI format: what either
// writes, the other reads alike, and a set of values gives the same bytes.
class TestIniText : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void writesAsQtDoes_data();
    void writesAsQtDoes();
    void readsAsQtDoes_data();
    void readsAsQtDoes();

private:
    // A new file each time: QSettings keeps what it read of a path.
    QString newPath();

    QTemporaryDir dir_;
    // Counts across all rows and both tests, so no path comes twice: the first is settings1.ini.
    int files_ = 0;
};

namespace {

// What QSettings reads of the file at path.
QVariantMap readByQt(const QString &path)
{
    const QSettings settings(path, QSettings::IniFormat);
    QVariantMap values;
    for (const QString &key : settings.allKeys())
        values.insert(key, settings.value(key));
    return values;
}

// Values alike by type and content (QVariant's == converts between types).
bool same(const QVariantMap &a, const QVariantMap &b)
{
    // QMap gives its keys sorted, so the order of insertion plays no part. Once the lists are
    // equal, each lookup in b below finds an entry.
    if (a.keys() != b.keys())
        return false;
    for (auto it = a.cbegin(); it != a.cend(); ++it) {
        const QVariant &other = b.value(it.key());
        // The type is compared first because an int 2 and a double 2.0 would otherwise pass as
        // equal.
        if (it.value().userType() != other.userType() || it.value() != other)
            return false;
    }
    return true;
}

QByteArray shown(const QVariantMap &values)
{
    QString text;
    // The temporary QDebug ends with this statement, which flushes its output into text before the
    // return.
    QDebug(&text) << values;
    return text.toUtf8();
}

} // namespace

void TestIniText::initTestCase()
{
    QVERIFY(dir_.isValid());
}

QString TestIniText::newPath()
{
    return dir_.filePath(QStringLiteral("settings%1.ini").arg(++files_));
}

void TestIniText::writesAsQtDoes_data()
{
    QTest::addColumn<QVariantMap>("values");

    QByteArray allBytes;
    for (int byte = 0; byte < 256; ++byte)
        allBytes.append(char(byte));
    // The control character row splits its literal after \x01, since a hex escape would otherwise
    // take in the "a1" that follows. The null row passes the length 3, as a plain C string would
    // end at "a".
    const QList<QPair<const char *, QVariantMap>> rows = {
        {"text", {{"CodeGeneration/CompilerPath", "/usr/bin/g++"}}},
        {"text of quotes, commas and spaces",
         {{"Editor/Name", QString(" a \"b\", c;d=e\\f ")}}},
        {"text of control and wide characters",
         {{"x", QString::fromUtf8("\t\n\r\x01""a1\x7f \xc3\xa9\xe2\x82\xac\xe6\x97\xa5")}}},
        {"text holding a null", {{"x", QString::fromLatin1("a\0b", 3)}}},
        {"text starting with @", {{"x", QString("@Invalid()")}}},
        {"empty text", {{"x", QString()}}},
        {"numbers and a boolean", {{"CodeGeneration/BuildTimeLimit", 300}, {"Editor/maximized", true},
                                    {"n/negative", -2147483647 - 1}, {"n/real", 2.5}}},
        {"list of texts", {{"Editor/RecentFiles", QStringList{"/a,b.xml", "", " spaced ", "@x", "\"q\""}}}},
        {"list of one text", {{"Editor/RecentFiles", QStringList{"/only.xml"}}}},
        {"empty list", {{"Editor/RecentFiles", QStringList()}}},
        {"bytes", {{"Editor/WindowState", allBytes}, {"Editor/Empty", QByteArray()}}},
        {"rectangle and points", {{"Editor/geometry", QRect(-10, 20, 640, 480)}, {"position", QPoint(7, -8)},
                                  {"Panel 1/position", QPoint(30, 40)}}},
        {"null value", {{"x", QVariant()}}},
        {"keys to escape", {{QString::fromUtf8("Gr\xc3\xbcppe %/a/b=c"), 1}, {QString::fromUtf8("\xd0\xba"), 2}}},
        {"group named general", {{"general/x", 1}, {"General/y", 2}, {"z", 3}}},
    };
    // Each key gets its row's name in front, such as "empty text/x", so that the rows that share
    // the key x don't overwrite each other in the one map.
    QVariantMap all;
    for (const auto &row : rows) {
        QTest::newRow(row.first) << row.second;
        for (auto it = row.second.cbegin(); it != row.second.cend(); ++it)
            all.insert(QString::fromLatin1(row.first) + QLatin1Char('/') + it.key(), it.value());
    }
    QTest::newRow("all in groups of their own") << all;
}

// The same values give the same bytes as QSettings writes, and read back
// as QSettings reads them.
void TestIniText::writesAsQtDoes()
{
    QFETCH(QVariantMap, values);
    const QString path = newPath();
    {
        // The inner scope matters: QSettings writes its changes out when destroyed, so the file is
        // complete before it is read below.
        QSettings settings(path, QSettings::IniFormat);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            settings.setValue(it.key(), it.value());
    }
    const QByteArray written = OrvTest::readFile(path);
    QCOMPARE(IniText::write(values), written);
    // Read from a copy: QSettings gives what it wrote to path, unparsed.
    const QString copy = newPath();
    QVERIFY(OrvTest::writeFile(copy, written));
    const QVariantMap read = IniText::parse(written);
    // The parsed map is compared with Qt's reading, not with values, because the INI text doesn't
    // keep every type: the number 300 comes back as the text "300".
    QVERIFY2(same(read, readByQt(copy)), shown(read).constData());
}

void TestIniText::readsAsQtDoes_data()
{
    QTest::addColumn<QByteArray>("text");

    QTest::newRow("empty") << QByteArray();
    QTest::newRow("keys before any group") << QByteArray("a=1\n[G]\nb=2\n");
    QTest::newRow("comments and blank lines") << QByteArray("; c\n\n  [G] ; c\nb = 2 ; c\n;d=4\n");
    // Covers CRLF, a lone CR, LF followed by CR, and a last line with no end.
    QTest::newRow("line ends of all kinds") << QByteArray("[G]\r\na=1\rb=2\n\rc=3");
    QTest::newRow("group given twice") << QByteArray("[G]\na=1\n[H]\nb=2\n[G]\na=3\nc=4\n");
    QTest::newRow("general groups") << QByteArray("[general]\na=1\n[%General]\nb=2\n[%general]\nc=3\n");
    // Besides whole escapes such as %41 for "A", this has ones cut short: %4 with one digit, a
    // bare %, and %U12 with two of its four digits.
    QTest::newRow("escaped keys") << QByteArray("[%20G%U00e9]\nk\\x%41%4=1\n%=2\n%U12=3\n");
    QTest::newRow("unclosed group") << QByteArray("[G\na=1\n");
    QTest::newRow("lines without a key") << QByteArray("[G]\njunk\na=1\n");
    QTest::newRow("spaces around values") << QByteArray("a =  x y  \t\nb=\" q \" \nc= , x ,\n");
    QTest::newRow("quotes") << QByteArray("a=\"x,y;z=w\"\nb=x\"y\"z\nc=\"a\nb\"\nd=\"open\n");
    // The values of c and d end in a backslash before an LF and a CRLF, to test continued lines;
    // \x with no digits is the cut-short case.
    QTest::newRow("escapes") << QByteArray("a=\\a\\b\\f\\n\\r\\t\\v\\\"\\?\\'\\\\\\q\nb=\\x41\\x20ac\\101\\0\\x\n"
                                           "c=x\\\nd=y\\\r\n e\nf=\\xg \n");
    QTest::newRow("lists") << QByteArray("a=1,2\nb=\"1,2\",3\nc=,\nd=@Invalid()\ne=@@x,y\nf=@Point(1 2),z\n");
    // Mixes well-formed values with broken ones: a rectangle of two numbers, a point with a
    // letter, an unknown name, and @Invalid without its parentheses.
    QTest::newRow("forms") << QByteArray("a=@ByteArray(\\0\\xff)\nb=@String(x)\nc=@Rect(1 2 3 4)\nd=@Rect(1 2)\n"
                                         "e=@Point(-1 x)\nf=@@@\ng=@Other(1)\nh=@Invalid\n");
    QTest::newRow("raw bytes above ASCII") << QByteArray("[\xe9]\n\xe9=\xe9\xff\n");
    QTest::newRow("key given twice") << QByteArray("a=1\na=2\n");
}

// A text that QSettings reads, written by hand or by another program.
void TestIniText::readsAsQtDoes()
{
    QFETCH(QByteArray, text);
    const QString path = newPath();
    // Written as raw bytes, so that QSettings has to parse the text itself.
    QVERIFY(OrvTest::writeFile(path, text));
    const QVariantMap read = IniText::parse(text);
    const QVariantMap byQt = readByQt(path);
    QVERIFY2(same(read, byQt), (shown(read) + "\nQt: " + shown(byQt)).constData());
}

ORV_TEST_MAIN(TestIniText)
#include "tst_initext.moc"
