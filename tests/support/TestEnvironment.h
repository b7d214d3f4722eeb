#ifndef ORV_TESTS_TESTENVIRONMENT_H
#define ORV_TESTS_TESTENVIRONMENT_H

#include <QApplication>
#include <QTest>

namespace OrvTest {

// Points XDG_CONFIG_HOME, XDG_CONFIG_DIRS and XDG_RUNTIME_DIR at fresh folders of a temporary
// folder that lives as long as the process, and selects the offscreen
// platform (or the one ORV_TEST_PLATFORM names): no test touches the user's
// settings or home folder. Call it before the application object exists.
void prepareEnvironment();

// prepareEnvironment on the X platform without a GL integration: for the
// display tests, which run on a virtual X server; without a display the
// application fails to start, so such a test can never pass without having run.
void prepareDisplayEnvironment();

// The temporary folder that prepareEnvironment made.
QString environmentRoot();

// The exit status of a display test whose functions ended with failed
// failures: one more when its process maps a GL driver, named on stderr.
int displayTestExit(int failed);

} // namespace OrvTest

// end makes the exit status of the number of failed functions; left empty,
// that number is the status.
#define ORV_TEST_MAIN_WITH_END(prepare, end, TestObject) \
    int main(int argc, char *argv[])                     \
    {                                                    \
        prepare();                                       \
        QApplication app(argc, argv);                    \
        app.setAttribute(Qt::AA_Use96Dpi, true);         \
        TestObject tc;                                   \
        QTEST_SET_MAIN_SOURCE_PATH                       \
        return end(QTest::qExec(&tc, argc, argv));       \
    }

#define ORV_TEST_MAIN_WITH(prepare, TestObject) ORV_TEST_MAIN_WITH_END(prepare, , TestObject)

// Use in place of QTEST_MAIN.
#define ORV_TEST_MAIN(TestObject) ORV_TEST_MAIN_WITH(OrvTest::prepareEnvironment, TestObject)

// The test main of a display test (orv_add_display_test).
#define ORV_DISPLAY_TEST_MAIN(TestObject) \
    ORV_TEST_MAIN_WITH_END(OrvTest::prepareDisplayEnvironment, OrvTest::displayTestExit, TestObject)

#endif
