#include "TestEnvironment.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

// Every relative link of README.md and docs/*.md leads to a file of the
// checkout, and every #anchor to a heading of the page it names, by GitHub's
// rule for a heading's anchor: so a page or a section that moves cannot
// leave a link behind that leads nowhere. Links in code (fenced or indented
// blocks, code spans) are text, and links to the web are not followed.
class TestPageLinks : public QObject
{
    Q_OBJECT
private slots:
    void pageLinksLead_data();
    void pageLinksLead();
    void anchorRule_data();
    void anchorRule();
    void brokenLinksAreNamed();
};

namespace {

// text with every character but its line ends made a blank, so that what
// follows keeps its line.
QString blanked(const QString &text)
{
    QString out = text;
    for (QChar &c : out) {
        if (c != QLatin1Char('\n'))
            c = QLatin1Char(' ');
    }
    return out;
}

// The page with its fenced and indented code blocks blanked. An indented
// block is a run of lines indented by four blanks or more after a blank
// line; the pages continue list items by two blanks.
QString withoutCodeBlocks(const QString &page)
{
    QStringList lines = page.split(QLatin1Char('\n'));
    QString fence;
    bool previousBlank = true;
    bool inIndented = false;
    static const QRegularExpression fenceLine(QStringLiteral("^ {0,3}(```+|~~~+)"));
    for (QString &line : lines) {
        const bool blank = line.trimmed().isEmpty();
        if (!fence.isEmpty()) {
            if (line.trimmed().startsWith(fence))
                fence.clear();
            line = blanked(line);
            continue;
        }
        const QRegularExpressionMatch opening = fenceLine.match(line);
        if (opening.hasMatch()) {
            fence = opening.captured(1);
            line = blanked(line);
            previousBlank = false;
            inIndented = false;
            continue;
        }
        inIndented = !blank && line.startsWith(QLatin1String("    ")) && (previousBlank || inIndented);
        if (inIndented)
            line = blanked(line);
        previousBlank = blank;
    }
    return lines.join(QLatin1Char('\n'));
}

// prose with its code spans blanked: a run of backticks up to the next run
// of as many; a run that nothing closes is text.
QString withoutCodeSpans(const QString &prose)
{
    QString out = prose;
    const QChar tick(QLatin1Char('`'));
    auto runAt = [&out, tick](int at) {
        int length = 0;
        while (at + length < out.size() && out.at(at + length) == tick)
            ++length;
        return length;
    };
    int at = out.indexOf(tick);
    while (at >= 0) {
        const int length = runAt(at);
        int close = out.indexOf(tick, at + length);
        while (close >= 0 && runAt(close) != length)
            close = out.indexOf(tick, close + runAt(close));
        if (close < 0) {
            at = out.indexOf(tick, at + length);
            continue;
        }
        const int end = close + length;
        out.replace(at, end - at, blanked(out.mid(at, end - at)));
        at = out.indexOf(tick, end);
    }
    return out;
}

// GitHub's anchor of a heading: a link gives its text; then lower case,
// every character but letters, digits, '_' and '-' dropped, blanks made '-'.
QString anchorOf(const QString &heading)
{
    static const QRegularExpression link(QStringLiteral("!?\\[([^\\]]*)\\]\\([^)]*\\)"));
    QString text = heading;
    text.replace(link, QStringLiteral("\\1"));
    QString anchor;
    for (const QChar c : text.trimmed().toLower()) {
        if (c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-'))
            anchor += c;
        else if (c == QLatin1Char(' '))
            anchor += QLatin1Char('-');
    }
    return anchor;
}

// The anchors of a page's headings (code blocks blanked); a repeated one
// gets "-1", "-2", ... as on GitHub.
QSet<QString> anchorsOf(const QString &prose)
{
    static const QRegularExpression heading(QStringLiteral("^ {0,3}#{1,6}[ \\t]+(.*?)(?:[ \\t]+#+)?[ \\t]*$"),
                                            QRegularExpression::MultilineOption);
    QSet<QString> anchors;
    QRegularExpressionMatchIterator it = heading.globalMatch(prose);
    while (it.hasNext()) {
        const QString base = anchorOf(it.next().captured(1));
        QString anchor = base;
        for (int n = 1; anchors.contains(anchor); ++n)
            anchor = base + QLatin1Char('-') + QString::number(n);
        anchors.insert(anchor);
    }
    return anchors;
}

bool readText(const QString &path, QString *text)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    *text = QString::fromUtf8(file.readAll());
    return true;
}

// Every relative link of page (a path below root) that leads nowhere, as
// "page:line: target: reason"; anchors are looked up in the page they name.
QStringList brokenLinks(const QString &root, const QString &page)
{
    QString markdown;
    if (!readText(root + QLatin1Char('/') + page, &markdown))
        return {page + QStringLiteral(": cannot be read")};
    const QString prose = withoutCodeSpans(withoutCodeBlocks(markdown));
    const QString folder = QFileInfo(root + QLatin1Char('/') + page).absolutePath();
    static const QRegularExpression link(QStringLiteral("\\[[^\\]]*\\]\\(\\s*<?([^)\\s>]+)>?(?:\\s+\"[^\"]*\")?\\s*\\)"));
    static const QRegularExpression scheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*:|//)"));
    QHash<QString, QSet<QString>> anchorsOfPage;
    QStringList broken;
    QRegularExpressionMatchIterator it = link.globalMatch(prose);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        const QString target = match.captured(1);
        if (scheme.match(target).hasMatch())
            continue;
        const int hash = target.indexOf(QLatin1Char('#'));
        const QString path = QUrl::fromPercentEncoding(target.left(hash < 0 ? target.size() : hash).toUtf8());
        const QString anchor = hash < 0 ? QString() : target.mid(hash + 1);
        const QString resolved =
            path.isEmpty() ? QDir(root).absoluteFilePath(page) : QDir::cleanPath(folder + QLatin1Char('/') + path);
        const QString where =
            QStringLiteral("%1:%2: %3: ").arg(page).arg(prose.left(match.capturedStart()).count(QLatin1Char('\n')) + 1).arg(target);
        if (resolved != root && !resolved.startsWith(root + QLatin1Char('/'))) {
            broken << where + QStringLiteral("leads out of the checkout");
            continue;
        }
        if (!QFileInfo::exists(resolved)) {
            broken << where + QStringLiteral("no such file");
            continue;
        }
        if (anchor.isEmpty())
            continue;
        if (!resolved.endsWith(QLatin1String(".md")) || !QFileInfo(resolved).isFile()) {
            broken << where + QStringLiteral("an anchor into a file that is no page");
            continue;
        }
        if (!anchorsOfPage.contains(resolved)) {
            QString other;
            readText(resolved, &other);
            anchorsOfPage.insert(resolved, anchorsOf(withoutCodeBlocks(other)));
        }
        if (!anchorsOfPage.value(resolved).contains(anchor))
            broken << where + QStringLiteral("no heading has this anchor");
    }
    return broken;
}

} // namespace

void TestPageLinks::pageLinksLead_data()
{
    QTest::addColumn<QString>("page");
    QTest::newRow("README.md") << QStringLiteral("README.md");
    const QStringList docs = QDir(QStringLiteral(ORV_SOURCE_DIR "/docs")).entryList({"*.md"}, QDir::Files, QDir::Name);
    for (const QString &name : docs) {
        const QString page = QStringLiteral("docs/") + name;
        QTest::newRow(qPrintable(page)) << page;
    }
}

void TestPageLinks::pageLinksLead()
{
    QFETCH(QString, page);
    const QStringList broken = brokenLinks(QStringLiteral(ORV_SOURCE_DIR), page);
    QVERIFY2(broken.isEmpty(), qPrintable(broken.join(QLatin1Char('\n'))));
}

void TestPageLinks::anchorRule_data()
{
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("anchor");
    QTest::newRow("apostrophe dropped") << "Orvane's modes"
                                        << "orvanes-modes";
    QTest::newRow("number and full stop") << "2. The door controller simulated with its block"
                                          << "2-the-door-controller-simulated-with-its-block";
    QTest::newRow("code, underscore and hyphen kept") << "`orvane_block.c` and -microdaq"
                                                      << "orvane_blockc-and--microdaq";
    QTest::newRow("a link gives its text") << "The [simulation link](docs/simulation-link.md#frames), in short"
                                           << "the-simulation-link-in-short";
}

void TestPageLinks::anchorRule()
{
    QFETCH(QString, heading);
    QFETCH(QString, anchor);
    QCOMPARE(anchorOf(heading), anchor);
}

// A small tree with one link of every kind: those that lead nowhere are
// named with their page and line, and nothing else is.
void TestPageLinks::brokenLinksAreNamed()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString root = dir.filePath(QStringLiteral("checkout"));
    QVERIFY(QDir().mkpath(root + QStringLiteral("/docs/pictures")));
    QVERIFY(OrvTest::writeFile(dir.filePath(QStringLiteral("outside.md")), "# Outside\n"));
    QVERIFY(OrvTest::writeFile(root + QStringLiteral("/docs/notes.txt"), "# Not a page\n"));
    QVERIFY(OrvTest::writeFile(root + QStringLiteral("/docs/a.md"), "# A\n\n## A section\n\n"
                                                                    "    ## In code, no heading\n\n"
                                                                    "[back](../README.md#repeated-1)\n"));
    QVERIFY(OrvTest::writeFile(root + QStringLiteral("/README.md"),
                               "# Top\n"
                               "\n"
                               "## Repeated\n"
                               "## Repeated\n"
                               "\n"
                               "[fine](docs/a.md#a-section), [self](#repeated-1), [web](https://example.com/#x),\n"
                               "[folder](docs/pictures/), [encoded](docs/a%2Emd \"title\"), [top](#top)\n"
                               "[missing page](docs/b.md) and [a link over\n"
                               "two lines](docs/a.md#no-such-section), ![picture](docs/none.png)\n"
                               "[out](../outside.md) [text file](docs/notes.txt#not-a-page) [code](docs/a.md#in-code-no-heading)\n"
                               "[upper case](#Top)\n"
                               "\n"
                               "    [indented code](nowhere.md)\n"
                               "\n"
                               "```\n"
                               "[fenced code](nowhere.md)\n"
                               "```\n"
                               "A span: `[span](nowhere.md)`, ``a ` in [two](nowhere.md)``.\n"));
    QCOMPARE(brokenLinks(root, QStringLiteral("docs/a.md")), QStringList());
    QCOMPARE(brokenLinks(root, QStringLiteral("README.md")),
             (QStringList{"README.md:8: docs/b.md: no such file",
                          "README.md:8: docs/a.md#no-such-section: no heading has this anchor",
                          "README.md:9: docs/none.png: no such file",
                          "README.md:10: ../outside.md: leads out of the checkout",
                          "README.md:10: docs/notes.txt#not-a-page: an anchor into a file that is no page",
                          "README.md:10: docs/a.md#in-code-no-heading: no heading has this anchor",
                          "README.md:11: #Top: no heading has this anchor"}));
}

ORV_TEST_MAIN(TestPageLinks)
#include "tst_pagelinks.moc"
