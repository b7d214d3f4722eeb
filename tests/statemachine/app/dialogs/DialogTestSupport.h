#ifndef ORV_TESTS_DIALOGTESTSUPPORT_H
#define ORV_TESTS_DIALOGTESTSUPPORT_H

#include "app/dialogs/Prompts.h"
#include "Common/AttributeList.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QQueue>
#include <QTest>
#include <QTimer>

#include <functional>

namespace DialogTest {

// Answers the dialogs' message boxes and file choices for the lifetime of
// the object, recording every box. An unscripted box is answered Cancel (or
// the box's only button), an unscripted file choice as cancelled.
class ScriptedPrompts
{
public:
    struct Box
    {
        QMessageBox::Icon icon;
        QString title;
        QString text;
        QMessageBox::StandardButtons buttons;
    };

    ScriptedPrompts()
    {
        Prompts::setMessageFunction([this](QWidget *, QMessageBox::Icon icon, const QString &title,
                                           const QString &text, QMessageBox::StandardButtons buttons) {
            boxes.append({icon, title, text, buttons});
            if (onMessage)
                onMessage();
            if (!answers.isEmpty())
                return answers.dequeue();
            return buttons == QMessageBox::Ok ? QMessageBox::Ok : QMessageBox::Cancel;
        });
        Prompts::setOpenFileFunction([this](QWidget *, const QString &caption, const QString &folder,
                                            const QString &filter) {
            fileRequests.append({caption, folder, filter});
            return files.isEmpty() ? QString() : files.dequeue();
        });
        Prompts::setSaveFileFunction([this](QWidget *, const QString &caption, const QString &proposed,
                                            const QString &filter) {
            saveRequests.append({caption, proposed, filter});
            return saveFiles.isEmpty() ? QString() : saveFiles.dequeue();
        });
    }
    ~ScriptedPrompts()
    {
        Prompts::setMessageFunction({});
        Prompts::setOpenFileFunction({});
        Prompts::setSaveFileFunction({});
    }
    ScriptedPrompts(const ScriptedPrompts &) = delete;
    ScriptedPrompts &operator=(const ScriptedPrompts &) = delete;

    QStringList texts() const
    {
        QStringList result;
        for (const Box &box : boxes)
            result << box.text;
        return result;
    }

    QVector<Box> boxes;
    QQueue<QMessageBox::StandardButton> answers;
    std::function<void()> onMessage; // runs while a box is "shown"
    QVector<QStringList> fileRequests;
    QQueue<QString> files;
    QVector<QStringList> saveRequests; // caption, proposed name, filter
    QQueue<QString> saveFiles;
};

// Runs one action on each modal dialog run, in order, as the dialog is
// shown; each action must close the dialog. A dialog still waiting after the
// actions ran out, or after five seconds, is rejected and the test fails.
class ModalScript : public QObject
{
public:
    using Action = std::function<void(QDialog *)>;

    explicit ModalScript(QList<Action> actions)
        : actions_(std::move(actions))
    {
        connect(&timer_, &QTimer::timeout, this, [this] { poll(); });
        timer_.start(10);
        elapsed_.start();
    }
    bool finished() const { return actions_.isEmpty(); }

private:
    void poll()
    {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        if (actions_.isEmpty() || elapsed_.elapsed() > 5000) {
            QTest::qFail("unexpected or stuck modal dialog", __FILE__, __LINE__);
            dialog->reject();
            return;
        }
        actions_.takeFirst()(dialog);
    }

    QList<Action> actions_;
    QTimer timer_;
    QElapsedTimer elapsed_;
};

inline bool sameEntries(const AttributeList &a, const AttributeList &b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        const AttributeData &x = a.at(i);
        const AttributeData &y = b.at(i);
        if (x.type != y.type || x.elementSize != y.elementSize || x.multiplicity != y.multiplicity
            || x.alias != y.alias)
            return false;
    }
    return true;
}

} // namespace DialogTest

#endif
