#include "Common/CodeGenerator/ErrorException.h"

#include "TestEnvironment.h"

class TestGeneratorSupport : public QObject
{
    Q_OBJECT
private slots:
    void errorOfStateOrTransition();
    void errorTextIsTheLastOneSet();
};

void TestGeneratorSupport::errorOfStateOrTransition()
{
    const OrvError state = ErrorException("bad state", StateId(4)).error();
    QCOMPARE(state.message, std::string("bad state"));
    QCOMPARE(state.kind, int(OrvError::State));
    QCOMPARE(state.stateId, 4);
    QCOMPARE(state.transitionId, -1);

    // The top state (id -1) gives kind transition with both ids -1.
    const OrvError top = ErrorException("bad top", InvalidStateId).error();
    QCOMPARE(top.kind, int(OrvError::Transition));
    QCOMPARE(top.stateId, -1);
    QCOMPARE(top.transitionId, -1);

    const OrvError transition =
        ErrorException("Incomplete transition (source state is missing)", TransitionId(9)).error();
    QCOMPARE(transition.kind, int(OrvError::Transition));
    QCOMPARE(transition.stateId, -1);
    QCOMPARE(transition.transitionId, 9);
}

// The text that a user reads is the one last set, whole, or the message of
// the record last set; an empty one too, so that no message outlives its run.
void TestGeneratorSupport::errorTextIsTheLastOneSet()
{
    GeneratorError error;
    QCOMPARE(error.text(), QString());

    const QString path = QStringLiteral("/tmp/\u65e5\u672c/orvane_1.h");
    error.setText("Cannot open file " + path);
    QCOMPARE(error.text(), "Cannot open file " + path);
    QCOMPARE(error.error().message, "Cannot open file " + path.toLatin1().toStdString());
    QCOMPARE(error.error().kind, int(OrvError::General));

    error.set(OrvError("Caf\xe9 refused", OrvError::State, 3, -1));
    QCOMPARE(error.text(), QStringLiteral("Caf\u00e9 refused"));

    error.setText("Cannot open file " + path);
    error.setText(QStringLiteral(""));
    QCOMPARE(error.text(), QString());
    QCOMPARE(error.error().message, std::string());

    error.setText("Cannot open file " + path);
    error.clear();
    QCOMPARE(error.text(), QString());
    QCOMPARE(error.error().message, std::string());
}

ORV_TEST_MAIN(TestGeneratorSupport)
#include "tst_generatorsupport.moc"
