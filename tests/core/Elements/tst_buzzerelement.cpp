/*
 * Checks how a buzzer turns the value of a real input port into a tone, and how clicks and the
 * pointer act on its label. The input is multiplied by 1000 and cut to a whole number of hertz.
 * Two kinds of silence are kept apart: the streamer is muted when there is no tone to play, while
 * the buzzer's own muted flag changes with clicks. No test listens to sound; they read the
 * frequency, the flags and the picture.
 */
#include "PanelFixture.h"

#include "Common/AudioOutputStreamer.h"
#include "TestEnvironment.h"

#include <QLabel>

#include <climits>
#include <limits>

class TestBuzzerElement : public QObject
{
    Q_OBJECT

private:
    static QLabel *labelOf(Element *element) { return qobject_cast<QLabel *>(element->widget()); }

private slots:
    void newBuzzerIsSilentWithoutImage();
    void inputSetsFrequency_data();
    void inputSetsFrequency();
    void negativeInputKeepsPitch();
    void onlyRealInputDrivesIt();
    void clickMutesAndUnmutes();
    void pointerShape();
};

void TestBuzzerElement::newBuzzerIsSilentWithoutImage()
{
    PanelFixture panel;
    auto *buzzer = panel.add<BuzzerElement>(Coord2D(0, 0), Coord2D(40, 40));
    QCOMPARE(buzzer->frequency(), 0);
    // With frequency 0 the streamer is muted, although the user has not muted the buzzer.
    QVERIFY(buzzer->streamer()->isMuted());
    QVERIFY(!buzzer->isMuted());
    QVERIFY(labelOf(buzzer)->pixmap(Qt::ReturnByValue).isNull());
}

// 0.0004 gives 0.4, which is cut to 0 and so is silent. Results beyond the int range stop at its
// limits instead of overflowing. The negative row is muted only because a new buzzer has no
// earlier tone to continue.
void TestBuzzerElement::inputSetsFrequency_data()
{
    QTest::addColumn<double>("input");
    QTest::addColumn<int>("hertz");
    QTest::addColumn<bool>("muted");
    QTest::newRow("half") << 0.5 << 500 << false;
    QTest::newRow("a") << 0.44 << 440 << false;
    QTest::newRow("below one hertz") << 0.0004 << 0 << true;
    QTest::newRow("huge") << 1e12 << INT_MAX << false;
    QTest::newRow("hugely negative") << -1e12 << INT_MIN << true;
}

void TestBuzzerElement::inputSetsFrequency()
{
    QFETCH(double, input);
    QFETCH(int, hertz);
    QFETCH(bool, muted);

    PanelFixture panel;
    Port *port = panel.addPort("real-input", "f");
    auto *buzzer = panel.add<BuzzerElement>(Coord2D(0, 0), Coord2D(40, 40));
    buzzer->setInputFrequencyPort(InputPortRef("f"));
    QCOMPARE(buzzer->inputFrequencyPort().name(), QString("f"));
    PanelFixture::feed(port, input);
    QCOMPARE(buzzer->frequency(), hertz);
    QCOMPARE(buzzer->streamer()->isMuted(), muted);

    // Not a number changes nothing.
    PanelFixture::feed(port, std::numeric_limits<double>::quiet_NaN());
    QCOMPARE(buzzer->frequency(), hertz);
}

void TestBuzzerElement::negativeInputKeepsPitch()
{
    PanelFixture panel;
    Port *port = panel.addPort("real-input", "f");
    auto *buzzer = panel.add<BuzzerElement>(Coord2D(0, 0), Coord2D(40, 40));
    buzzer->setInputFrequencyPort(InputPortRef("f"));
    PanelFixture::feed(port, 0.4401);
    PanelFixture::feed(port, 0.4409);
    // 440.1 and 440.9 both give 440: the fraction is dropped, not rounded.
    QCOMPARE(buzzer->frequency(), 440);
    PanelFixture::feed(port, -0.2);
    QCOMPARE(buzzer->frequency(), -200);
    // A negative input is stored as the frequency but leaves the running tone alone; only the zero
    // fed next silences it.
    QVERIFY(!buzzer->streamer()->isMuted());
    PanelFixture::feed(port, 0.0);
    QVERIFY(buzzer->streamer()->isMuted());
}

void TestBuzzerElement::onlyRealInputDrivesIt()
{
    PanelFixture panel;
    Port *port = panel.addPort("integer-input", "f");
    auto *buzzer = panel.add<BuzzerElement>(Coord2D(0, 0), Coord2D(40, 40));
    buzzer->setInputFrequencyPort(InputPortRef("f"));
    PanelFixture::feed(port, 1);
    // Read as a real input, 1 would have given 1000.
    QCOMPARE(buzzer->frequency(), 0);
}

void TestBuzzerElement::clickMutesAndUnmutes()
{
    PanelFixture panel;
    auto *buzzer = panel.add<BuzzerElement>(Coord2D(0, 0), Coord2D(20, 20));
    buzzer->setPlayingImagePath(panel.image("playing.png", Qt::green));
    buzzer->setMutedImagePath(panel.image("muted.png", Qt::red));
    panel.show();
    // The playing picture shows although the frequency is still 0, so the picture follows the
    // muted flag and not the sound.
    QCOMPARE(PanelFixture::pixel(panel.render(), QPoint(10, 10)), QColor(Qt::green));

    QTest::mouseClick(labelOf(buzzer), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QVERIFY(buzzer->isMuted());
    QCOMPARE(PanelFixture::pixel(panel.render(), QPoint(10, 10)), QColor(Qt::red));
    QTest::mouseClick(labelOf(buzzer), Qt::RightButton, Qt::NoModifier, QPoint(10, 10));
    QVERIFY(!buzzer->isMuted());
    QCOMPARE(PanelFixture::pixel(panel.render(), QPoint(10, 10)), QColor(Qt::green));
}

void TestBuzzerElement::pointerShape()
{
    PanelFixture panel;
    auto *buzzer = panel.add<BuzzerElement>(Coord2D(0, 0), Coord2D(20, 20));
    // The events are sent straight to the label, so the test needs neither a shown window nor a
    // real pointer.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(labelOf(buzzer), &enter);
    QCOMPARE(labelOf(buzzer)->cursor().shape(), Qt::PointingHandCursor);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(labelOf(buzzer), &leave);
    QCOMPARE(labelOf(buzzer)->cursor().shape(), Qt::ArrowCursor);
}

ORV_TEST_MAIN(TestBuzzerElement)
#include "tst_buzzerelement.moc"
