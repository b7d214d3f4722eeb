/*
 * Checks attribute lists, the rules for their names, types and multiplicities, and the DataModel
 * that combines several such lists. Tests build lists with listOf() or add(), run a check, and
 * drain the reported records through generalMessages() to compare text and order. A list's check
 * appends to the errors it is given and returns whether its own entries passed, while
 * DataModel::check() starts with an empty error list.
 */
#include "Common/DataModel.h"
#include "Common/DataStructures/OrvErrorList.h"

#include "StdStrings.h"
#include "TestEnvironment.h"

#include <climits>

// One entry of a list: type code and alias (multiplicity 1).
struct Entry
{
    // Codes 0 to 6 are valid types. 7 is the code of an undefined entry and fails the check.
    int type;
    std::string alias;
};
// Needed for the data columns that hold lists of entries; it has to follow the complete type and
// precede its use in a column.
Q_DECLARE_METATYPE(std::vector<Entry>)

class TestDataModel : public QObject
{
    Q_OBJECT
private slots:
    void addSetsElementSize_data();
    void addSetsElementSize();
    void atOutsideGivesDefaultEntry();
    void copyTakesEntriesInOrder();
    void isNameAllowed_data();
    void isNameAllowed();
    void replaceNameByIndex_data();
    void replaceNameByIndex();
    void check_data();
    void check();
    void checkKeepsEarlierErrors();
    void checkMultiplicities_data();
    void checkMultiplicities();
    void dataModelChecksEveryList();
};

static AttributeList listOf(const std::vector<Entry> &entries)
{
    AttributeList list;
    for (const Entry &entry : entries)
        list.add(1, entry.type, entry.alias);
    return list;
}

// Takes every record out of the list, checking that each is a general error
// without ids.
static std::vector<std::string> generalMessages(OrvErrorList &errors)
{
    std::vector<std::string> messages;
    // takeFirst() removes each record, so the error list is empty after a normal run and its
    // messages can be fetched only once.
    while (errors.hasErrors()) {
        const OrvError error = errors.takeFirst();
        // A record of another kind replaces the whole result with one text that no test expects,
        // so the caller's comparison fails and shows the message.
        if (error.kind != OrvError::General || error.stateId != -1 || error.transitionId != -1)
            return {"not a general error: " + error.message};
        messages.push_back(error.message);
    }
    return messages;
}

void TestDataModel::addSetsElementSize_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("elementSize");

    // Bytes per element, indexed by type code: signed and unsigned integers of 1, 2 and 4 bytes,
    // the 8-byte real, and 0 for the undefined type 7.
    const int sizes[] = {1, 2, 4, 1, 2, 4, 8, 0};
    for (int type = 0; type < 8; ++type)
        QTest::addRow("type %d", type) << type << sizes[type];
    // add() keeps an unknown type as given and marks it only by the size 0; reporting it is left
    // to check().
    QTest::newRow("negative type") << -1 << 0;
    QTest::newRow("type 99") << 99 << 0;
}

void TestDataModel::addSetsElementSize()
{
    QFETCH(int, type);
    QFETCH(int, elementSize);

    AttributeList list;
    list.add(3, type, "value");
    QCOMPARE(list.size(), 1);
    QCOMPARE(list.at(0).type, type);
    // This is the size of one element. The multiplicity of 3 does not enter into it.
    QCOMPARE(list.at(0).elementSize, elementSize);
    QCOMPARE(list.at(0).multiplicity, 3);
    QCOMPARE(list.at(0).alias, std::string("value"));
}

void TestDataModel::atOutsideGivesDefaultEntry()
{
    const AttributeList empty;
    const AttributeList two = listOf({{0, "a"}, {6, "b"}});
    // Covers an empty list, an index below zero and one just past the end. The pairs hold
    // pointers, so the lists are not copied.
    for (const auto &[list, index] : {std::make_pair(&empty, 0), std::make_pair(&two, -1), std::make_pair(&two, 2)}) {
        const AttributeData &entry = list->at(index);
        // An index outside the list gives an entry of type 7 with no size, count or name, so
        // callers can read the result without testing the index first.
        QCOMPARE(entry.type, 7);
        QCOMPARE(entry.elementSize, 0);
        QCOMPARE(entry.multiplicity, 0);
        QCOMPARE(entry.alias, std::string());
    }
    QCOMPARE(two.at(1).alias, std::string("b"));
}

void TestDataModel::copyTakesEntriesInOrder()
{
    const AttributeList source = listOf({{2, "first"}, {6, "second"}});
    // The target starts with an entry of its own, to show that assignment replaces the entries and
    // does not append to them.
    AttributeList copy = listOf({{0, "old"}});
    copy = source;
    QCOMPARE(copy.size(), 2);
    QCOMPARE(copy.at(0).alias, std::string("first"));
    QCOMPARE(copy.at(1).type, 6);
    QCOMPARE(copy.at(1).elementSize, 8);
    QCOMPARE(copy.at(2).type, 7);
}

void TestDataModel::isNameAllowed_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("allowed");

    // A reserved word is refused anywhere in the name, not just at its start: "myOutput" contains
    // "Out", and "Invalid" contains "In".
    for (const char *name : {"Input", "myOutput", "Init", "Outlet", "Variance", "EventCount", "Invalid", "In"})
        QTest::newRow(name) << name << false;
    // Case matters: "MinValue" has only a lower-case "in", and "IN" is not "In". The empty name
    // passes as well, since check() deals with it separately.
    for (const char *name : {"input", "counter", "MinValue", "value", "", "IN", "event"})
        QTest::newRow(*name ? name : "empty") << name << true;
}

void TestDataModel::isNameAllowed()
{
    QFETCH(QString, name);
    QFETCH(bool, allowed);

    QCOMPARE(AttributeList().isNameAllowed(name.toStdString()), allowed);
}

void TestDataModel::replaceNameByIndex_data()
{
    QTest::addColumn<std::vector<Entry>>("entries");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("replaced");

    const std::vector<Entry> speeds = {{0, "speed"}, {0, "level"}, {0, ""}};
    QTest::newRow("alias") << speeds << "level" << "1";
    QTest::newRow("no alias") << speeds << "pressure" << "pressure";
    QTest::newRow("part of an alias") << speeds << "spee" << "spee";
    // The third entry has an empty alias, yet empty text must not turn into "2".
    QTest::newRow("empty text never replaced") << speeds << "" << "";
    // The walk goes on with the replaced text.
    QTest::newRow("replaced again") << std::vector<Entry>{{0, "a"}, {0, "b"}, {0, "0"}} << "a" << "2";
}

void TestDataModel::replaceNameByIndex()
{
    QFETCH(std::vector<Entry>, entries);
    QFETCH(QString, text);
    QFETCH(QString, replaced);

    std::string name = text.toStdString();
    // The text is changed in place while the entries are walked in order. With the aliases a, b
    // and 0, "a" becomes "0" at entry 0, passes entry 1 unchanged and becomes "2" at entry 2,
    // whose alias is "0".
    listOf(entries).replaceNameByIndex(name);
    QCOMPARE(name, replaced.toStdString());
}

void TestDataModel::check_data()
{
    QTest::addColumn<std::vector<Entry>>("entries");
    QTest::addColumn<bool>("emptyNameIsError");
    QTest::addColumn<std::vector<std::string>>("messages");

    // The end of the message, from the quote that closes the name. Messages are compared whole, so
    // the wording must match to the letter.
    const std::string reserved = "\" (The name cannot contains the following keyworks { In, Out, Var, Event })";

    QTest::newRow("empty list") << std::vector<Entry>{} << false << std::vector<std::string>{};
    QTest::newRow("valid") << std::vector<Entry>{{0, "a"}, {6, "b"}} << true << std::vector<std::string>{};
    QTest::newRow("empty names skipped")
        << std::vector<Entry>{{0, ""}, {1, ""}} << false << std::vector<std::string>{};
    // Once empty names are refused they also count as repeated, so the second entry draws two
    // errors. With the flag off, as in the row before, neither is reported.
    QTest::newRow("empty names refused")
        << std::vector<Entry>{{0, ""}, {1, ""}} << true
        << std::vector<std::string>{"The Input name cannot be empty for 0", "The Input name cannot be empty for 1",
                                    "Alias duplicated \"\" for Input"};
    // An empty name exempts an entry from the name rules but not from the type check. The message
    // gives the index, 3.
    QTest::newRow("bad type of an empty name")
        << std::vector<Entry>{{0, "a"}, {0, "b"}, {0, "c"}, {7, ""}} << false
        << std::vector<std::string>{"Input type is not valid for 3"};
    // One entry can draw several errors, with the type reported before the name.
    QTest::newRow("bad type then reserved word")
        << std::vector<Entry>{{7, "Out"}} << false
        << std::vector<std::string>{"Input type is not valid for 0", "Invalid Input name \"Out" + reserved};
    // The second "Var1" is reported both as reserved and as repeated.
    QTest::newRow("reserved and repeated")
        << std::vector<Entry>{{0, "Var1"}, {0, "x"}, {0, "Var1"}} << false
        << std::vector<std::string>{"Invalid Input name \"Var1" + reserved, "Invalid Input name \"Var1" + reserved,
                                    "Alias duplicated \"Var1\" for Input"};
    // Each repetition gives its own error, so three equal names give two. Different types do not
    // make the names distinct.
    QTest::newRow("duplicate each time")
        << std::vector<Entry>{{0, "x"}, {6, "x"}, {3, "x"}} << false
        << std::vector<std::string>{"Alias duplicated \"x\" for Input", "Alias duplicated \"x\" for Input"};
}

void TestDataModel::check()
{
    QFETCH(std::vector<Entry>, entries);
    QFETCH(bool, emptyNameIsError);
    QFETCH(std::vector<std::string>, messages);

    OrvErrorList errors;
    // The return value must agree with the messages: true exactly when none is expected.
    QCOMPARE(listOf(entries).check(emptyNameIsError, &errors, "Input"), messages.empty());
    QCOMPARE(generalMessages(errors), messages);
}

void TestDataModel::checkKeepsEarlierErrors()
{
    OrvErrorList errors;
    errors.add(OrvError("earlier"));
    // The result depends on the checked entries alone, so it is true although the error list
    // already holds a record.
    QVERIFY(listOf({{0, "ok"}}).check(true, &errors, "Variables"));
    QVERIFY(!listOf({{0, ""}}).check(true, &errors, "Local (State) Variables"));
    QCOMPARE(generalMessages(errors),
             std::vector<std::string>({"earlier", "The Local (State) Variables name cannot be empty for 0"}));
}

void TestDataModel::checkMultiplicities_data()
{
    // Entry i is named "v<i>", but entry 1 has no name.
    QTest::addColumn<QList<int>>("multiplicities");
    QTest::addColumn<std::vector<std::string>>("messages");

    // INT_MAX passes, as only values below 1 are refused here.
    QTest::newRow("one and more") << QList<int>{1, 2, INT_MAX} << std::vector<std::string>{};
    // An entry with a name is reported by that name, and entry 1, which has none, by its index.
    QTest::newRow("zero, -1, lowest int")
        << QList<int>{0, -1, INT_MIN, 1}
        << std::vector<std::string>{"Output multiplicity 0 of \"v0\" is below 1",
                                    "Output multiplicity -1 of entry 1 is below 1",
                                    "Output multiplicity -2147483648 of \"v2\" is below 1"};
}

void TestDataModel::checkMultiplicities()
{
    QFETCH(QList<int>, multiplicities);
    QFETCH(std::vector<std::string>, messages);

    AttributeList list;
    for (int i = 0; i < multiplicities.size(); ++i)
        list.add(multiplicities.at(i), 2, i == 1 ? std::string() : "v" + std::to_string(i));
    OrvErrorList errors;
    errors.add(OrvError("earlier"));
    QCOMPARE(list.checkMultiplicities(&errors, "Output"), messages.empty());
    // The earlier record must survive the check and stay ahead of the new ones.
    messages.insert(messages.begin(), "earlier");
    QCOMPARE(generalMessages(errors), messages);
}

void TestDataModel::dataModelChecksEveryList()
{
    DataModel model;
    // A model without entries is valid.
    QVERIFY(model.check());
    QVERIFY(!model.errors()->hasErrors());

    // The same alias in two lists is no error.
    model.inputs_ = listOf({{0, "x"}});
    model.outputs_ = listOf({{0, "x"}});
    QVERIFY(model.check());

    // Events are bits of a word: their multiplicity is no error.
    model.inputEvents_.add(0, 2, "none");
    model.outputEvents_.add(-1, 2, "less");
    QVERIFY(model.check());

    // From here on every list gets a fault, in an order unlike that of the report, which runs
    // through inputs, outputs, local variables, input events and output events.
    model.localVariables_ = listOf({{7, "v"}});
    model.localVariables_.add(-1, 0, "w");
    // Assigning drops the earlier entry "none". Events are exempt from the multiplicity rule, but
    // their names are checked for repeats and reserved words.
    model.inputEvents_ = listOf({{0, "e"}, {0, "e"}});
    model.outputEvents_ = listOf({{0, "Event"}});
    model.inputs_ = listOf({{7, "x"}});
    // The missing name brings no error of its own, so the model lets names be empty; only the
    // multiplicity 0 is reported.
    model.inputs_.add(0, 0, "");
    model.outputs_.add(INT_MIN, 0, "y");
    // This record must not show up below, because check() discards what the model's error list
    // held before.
    model.errors()->add(OrvError("stale"));
    QVERIFY(!model.check());
    QCOMPARE(generalMessages(*model.errors()),
             std::vector<std::string>(
                 {"Input type is not valid for 0", "Input multiplicity 0 of entry 1 is below 1",
                  "Output multiplicity -2147483648 of \"y\" is below 1", "Local Variables type is not valid for 0",
                  "Local Variables multiplicity -1 of \"w\" is below 1", "Alias duplicated \"e\" for Input Events",
                  "Invalid Output Events name \"Event\" (The name cannot contains the following keyworks "
                  "{ In, Out, Var, Event })"}));
}

ORV_TEST_MAIN(TestDataModel)
#include "tst_datamodel.moc"
