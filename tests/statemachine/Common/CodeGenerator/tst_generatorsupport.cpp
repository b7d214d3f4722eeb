#include "Common/CodeGenerator/ErrorException.h"

#include "TestEnvironment.h"

class TestGeneratorSupport : public QObject
{
    Q_OBJECT
private slots:
    void errorOfStateOrTransition();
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

ORV_TEST_MAIN(TestGeneratorSupport)
#include "tst_generatorsupport.moc"
