/*
 * Checks a reader of "key = value" text through small files written to a temporary folder. file()
 * writes the text and returns its path, ConfigFile::read() parses it, and entries() renders the
 * outcome for comparison. Entries and error text stay in a ConfigFile from one read to the next,
 * which the tests of repeated reads and of clear() rely on.
 */
#include "Common/ConfigFile.h"

#include "StdStrings.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

#include <QTemporaryDir>

class TestConfigFile : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void read_data();
    void read();
    void missingFileNamesPath();
    void readsAddToEarlierEntries();
    void valueTellsWhetherFound();
    void numberValues_data();
    void numberValues();
    void clearKeepsErrorText();

private:
    // Writes text to a file of the test folder and returns its path.
    QByteArray file(const QByteArray &text, const QString &name = "config.txt");

    // Shared by all tests of the class. A call of file() without a name writes to config.txt
    // again, so tests that read two files name at least one of them.
    QTemporaryDir dir_;
};

// Every entry as "key=value", in key order.
static QStringList entries(const ConfigFile &config)
{
    QStringList list;
    for (const std::string &key : config.keys())
        list << QString::fromLatin1((key + "=" + config.value(key.c_str())).c_str());
    return list;
}

QByteArray TestConfigFile::file(const QByteArray &text, const QString &name)
{
    const QString path = dir_.filePath(name);
    // QVERIFY() returns without a value, which a function returning QByteArray cannot do, so a
    // failed write ends the whole program.
    if (!OrvTest::writeFile(path, text))
        qFatal("cannot write %s", qPrintable(path));
    // read() takes a plain char path, so the name is converted to the encoding of the file system.
    return QFile::encodeName(path);
}

// Qt Test calls init() before each test function and each data row, and skips the test if it
// fails.
void TestConfigFile::init()
{
    QVERIFY(dir_.isValid());
}

void TestConfigFile::read_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QStringList>("entries");

    const QByteArray x255(255, 'x');
    const QByteArray k255(255, 'k');

    QTest::newRow("empty file") << QByteArray() << true << "" << QStringList();
    QTest::newRow("blanks and comments") << QByteArray("\n  \t\r\n# one\n   # two = 2\n\n#") << true << ""
                                         << QStringList();
    // Blanks around the key and the value are dropped, but the one inside "a b" stays.
    QTest::newRow("blanks around") << QByteArray("  \t key \t=  a b  \t\n") << true << ""
                                   << QStringList{"key=a b"};
    QTest::newRow("no blanks") << QByteArray("k=v") << true << "" << QStringList{"k=v"};
    // A number sign opens a comment only where a key could begin; inside a value it is ordinary
    // text.
    QTest::newRow("number sign in value") << QByteArray("k = v # note\n") << true << ""
                                          << QStringList{"k=v # note"};
    // A tab ends the value even when more text follows on the line, and that text is read as the
    // next entry. A space does not end it.
    QTest::newRow("tab ends value") << QByteArray("k = v w\tother = z\n") << true << ""
                                    << QStringList{"k=v w", "other=z"};
    QTest::newRow("tab then comment") << QByteArray("k = v\t# note = 1\n") << true << "" << QStringList{"k=v"};
    // Line ends after the equals sign are skipped like blanks, so the value is the next text
    // found, "a = b", with its own equals sign. The tab ends it and "c = d" becomes a second
    // entry, listed first because keys are sorted.
    QTest::newRow("value on next line") << QByteArray("k =\n\n  a = b\tc = d\n") << true << ""
                                        << QStringList{"c=d", "k=a = b"};
    QTest::newRow("equals last in file") << QByteArray("k = \n") << true << "" << QStringList{"k="};
    QTest::newRow("empty key") << QByteArray("= v\n") << true << "" << QStringList{"=v"};
    QTest::newRow("equals on next line") << QByteArray("k\n  = v\n") << true << "" << QStringList{"k=v"};
    QTest::newRow("duplicate key keeps first") << QByteArray("k = 1\nk = 2\n") << true << ""
                                               << QStringList{"k=1"};
    QTest::newRow("carriage returns") << QByteArray("b = 2\r\na = 1\r\n") << true << ""
                                      << QStringList{"a=1", "b=2"};
    // "k" ends at the blank, and "v" stands where the equals sign is due. Reading stops there: a=1
    // is kept and b = 2 is not reached.
    QTest::newRow("missing equals") << QByteArray("a = 1\nk v\nb = 2\n") << false << "Expected '=' char"
                                    << QStringList{"a=1"};
    QTest::newRow("key alone at end") << QByteArray("a = 1\nk") << false << "Expected '=' char"
                                      << QStringList{"a=1"};
    QTest::newRow("longest key") << k255 + "=v" << true << "" << QStringList{QString(k255) + "=v"};
    // A key holds at most 255 characters, so the 256th "k" is met where the equals sign should be.
    QTest::newRow("key too long") << k255 + "k=v" << false << "Expected '=' char" << QStringList();
    QTest::newRow("longest value") << "k = " + x255 + "\n" << true << "" << QStringList{"k=" + QString(x255)};
    // A value is cut after 255 characters without an error, and reading goes on with the rest as a
    // new entry, here "y = z".
    QTest::newRow("value too long") << "k = " + x255 + "y = z\n" << true << ""
                                    << QStringList{"k=" + QString(x255), "y=z"};
    // The rest, "yz", has no equals sign, so the read fails, yet the cut value remains stored.
    QTest::newRow("value too long, rest no entry") << "k = " + x255 + "yz\n" << false << "Expected '=' char"
                                                   << QStringList{"k=" + QString(x255)};
}

void TestConfigFile::read()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, ok);
    QFETCH(QString, error);
    QFETCH(QStringList, entries);

    ConfigFile config;
    // The temporary byte array lives until the whole expression is done, so the pointer stays
    // valid during read().
    QCOMPARE(config.read(file(text).constData()), ok);
    QCOMPARE(QString::fromStdString(config.errorText()), error);
    // The fetched column hides the function of the same name, hence the leading colons.
    QCOMPARE(::entries(config), entries);
}

void TestConfigFile::missingFileNamesPath()
{
    const QByteArray path = QFile::encodeName(dir_.filePath("absent.txt"));
    ConfigFile config;
    QVERIFY(!config.read(path.constData()));
    QCOMPARE(config.errorText(), "Cannot read the file: " + path.toStdString() + " (No such file or directory)");
}

void TestConfigFile::readsAddToEarlierEntries()
{
    ConfigFile config;
    const QByteArray first = file("a = 1\nb = 2\n", "first.txt");
    QVERIFY(config.read(first.constData()));
    // Reading the same file twice is no error; the repeated keys are ignored.
    QVERIFY(config.read(first.constData()));
    QCOMPARE(entries(config), QStringList({"a=1", "b=2"}));

    // The first value of a key wins across files too: b stays 2, and only c is added.
    QVERIFY(config.read(file("b = 3\nc = 4\n", "second.txt").constData()));
    QCOMPARE(entries(config), QStringList({"a=1", "b=2", "c=4"}));
}

void TestConfigFile::valueTellsWhetherFound()
{
    ConfigFile config;
    QVERIFY(config.read(file("empty =").constData()));
    bool found = false;
    // An empty value and an absent key both give an empty string, and only the flag tells them
    // apart.
    QCOMPARE(config.value("empty", &found), std::string());
    QVERIFY(found);
    QCOMPARE(config.value("absent", &found), std::string());
    QVERIFY(!found);
    QCOMPARE(config.value("absent"), std::string());
}

void TestConfigFile::numberValues_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<int>("intValue");
    QTest::addColumn<bool>("intOk");
    QTest::addColumn<double>("doubleValue");
    QTest::addColumn<bool>("doubleOk");

    QTest::newRow("integer") << QByteArray("count") << 42 << true << 42.0 << true;
    // A value that does not convert gives 0 with the flag false. As an int, "2.5" is refused and
    // not cut to 2.
    QTest::newRow("real") << QByteArray("ratio") << 0 << false << 2.5 << true;
    QTest::newRow("no number") << QByteArray("name") << 0 << false << 0.0 << false;
    // An absent key gives -1 instead of 0, also with the flag false.
    QTest::newRow("absent") << QByteArray("absent") << -1 << false << -1.0 << false;
}

void TestConfigFile::numberValues()
{
    QFETCH(QByteArray, key);
    QFETCH(int, intValue);
    QFETCH(bool, intOk);
    QFETCH(double, doubleValue);
    QFETCH(bool, doubleOk);

    ConfigFile config;
    QVERIFY(config.read(file("count = 42\nratio = 2.5\nname = pump\n").constData()));
    // The flag starts as the opposite of what is expected, so a call that leaves it untouched
    // fails the test.
    bool ok = !intOk;
    QCOMPARE(config.intValue(key.constData(), &ok), intValue);
    QCOMPARE(ok, intOk);
    ok = !doubleOk;
    QCOMPARE(config.doubleValue(key.constData(), &ok), doubleValue);
    QCOMPARE(ok, doubleOk);
    ok = !doubleOk;
    QCOMPARE(config.floatValue(key.constData(), &ok), float(doubleValue));
    QCOMPARE(ok, doubleOk);
    // The flag argument may be left out.
    QCOMPARE(config.intValue(key.constData()), intValue);
}

void TestConfigFile::clearKeepsErrorText()
{
    ConfigFile config;
    QVERIFY(!config.read(file("a = 1\nb").constData()));
    QVERIFY(config.read(file("c = 3\n", "good.txt").constData()));
    // A later successful read does not wipe the error text, so success has to be judged by the
    // return value of read(). The entry a=1 of the failed read is kept as well.
    QCOMPARE(config.errorText(), std::string("Expected '=' char"));
    QCOMPARE(entries(config), QStringList({"a=1", "c=3"}));
    config.clear();
    QVERIFY(config.keys().empty());
    // clear() removes the entries but not the error text.
    QCOMPARE(config.errorText(), std::string("Expected '=' char"));
}

ORV_TEST_MAIN(TestConfigFile)
#include "tst_configfile.moc"
