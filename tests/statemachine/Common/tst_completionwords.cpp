/*
 * Checks the word lists made from a DataModel. buildCompletionWords() wraps names as In(), Out(),
 * Var() and Event(), appendAttributeNames() adds bare aliases, and inputEventNames() gives the
 * named input events. The first two append to the caller's list, while the last replaces it.
 */
#include "Common/CompletionWords.h"
#include "Common/DataModel.h"

#include "TestEnvironment.h"

class TestCompletionWords : public QObject
{
    Q_OBJECT
private slots:
    void wordsOfEverySection();
    void unnamedEntriesUseTheirIndex();
    void existingWordsStay();
    void attributeNamesKeepEmptyAliases();
    void inputEventNamesReplaceTheList();
    void nullDataModel();
};

void TestCompletionWords::wordsOfEverySection()
{
    DataModel model;
    model.inputs_.add(1, 2, "speed");
    model.inputs_.add(3, 6, "gains");
    model.outputs_.add(1, 3, "ok");
    model.localVariables_.add(2, 0, "tmp");
    model.localVariables_.add(0, 0, "none");
    model.inputEvents_.add(1, 7, "start");
    model.outputEvents_.add(4, 7, "done");

    QStringList words;
    buildCompletionWords(&model, words);
    // A multiplicity above 1 gives one word per element, so 3 yields (0) to (2), while 1 and 0
    // yield a single word without index. Output events get no element index even at multiplicity
    // 4, and input events are left out.
    QCOMPARE(words, (QStringList{"In(speed)", "In(gains)(0)", "In(gains)(1)", "In(gains)(2)", "Out(ok)",
                                 "Var(tmp)(0)", "Var(tmp)(1)", "Var(none)", "Event(done)"}));
}

void TestCompletionWords::unnamedEntriesUseTheirIndex()
{
    DataModel model;
    model.inputs_.add(1, 0, "a");
    model.inputs_.add(1, 0, "b");
    model.inputs_.add(2, 0, "");
    model.outputEvents_.add(1, 7, "");

    QStringList words;
    buildCompletionWords(&model, words);
    // The third input has no alias, so its index 2 stands in for the name, followed by the element
    // index.
    QCOMPARE(words, (QStringList{"In(a)", "In(b)", "In(2)(0)", "In(2)(1)", "Event(0)"}));
}

void TestCompletionWords::existingWordsStay()
{
    DataModel model;
    model.outputs_.add(1, 0, "y");
    QStringList words{"local"};
    buildCompletionWords(&model, words);
    appendAttributeNames(&model.outputs_, words);
    QCOMPARE(words, (QStringList{"local", "Out(y)", "y"}));
}

void TestCompletionWords::attributeNamesKeepEmptyAliases()
{
    AttributeList list;
    list.add(1, 0, "first");
    list.add(1, 0, "");
    // The byte 0xE9 must become U+00E9, so aliases are read as Latin-1, not as UTF-8.
    list.add(1, 0, "\xe9t\xe9");
    QStringList words;
    appendAttributeNames(&list, words);
    QCOMPARE(words, (QStringList{"first", "", QStringLiteral("\u00e9t\u00e9")}));
}

void TestCompletionWords::inputEventNamesReplaceTheList()
{
    DataModel model;
    model.inputEvents_.add(1, 7, "go");
    model.inputEvents_.add(1, 7, "");
    model.inputEvents_.add(1, 7, "stop");
    model.outputEvents_.add(1, 7, "done");
    QStringList names{"old"};
    inputEventNames(&model, names);
    QCOMPARE(names, (QStringList{"go", "stop"}));
}

void TestCompletionWords::nullDataModel()
{
    QStringList words{"kept"};
    buildCompletionWords(nullptr, words);
    appendAttributeNames(nullptr, words);
    QCOMPARE(words, QStringList{"kept"});
    // A null model still empties the list here, unlike in the two appending functions.
    inputEventNames(nullptr, words);
    QVERIFY(words.isEmpty());
}

ORV_TEST_MAIN(TestCompletionWords)
#include "tst_completionwords.moc"
