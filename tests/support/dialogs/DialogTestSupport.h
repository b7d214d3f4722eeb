#ifndef ORV_TESTS_DIALOGTESTSUPPORT_H
#define ORV_TESTS_DIALOGTESTSUPPORT_H

#include "prompts/Prompts.h"
#include "Common/AttributeList.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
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
        Prompts::setFolderFunction([this](QWidget *, const QString &caption, const QString &folder) {
            folderRequests.append({caption, folder});
            return folders.isEmpty() ? QString() : folders.dequeue();
        });
    }
    ~ScriptedPrompts()
    {
        Prompts::setMessageFunction({});
        Prompts::setOpenFileFunction({});
        Prompts::setSaveFileFunction({});
        Prompts::setFolderFunction({});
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
    QVector<QStringList> folderRequests; // caption, start folder
    QQueue<QString> folders;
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

// Answers the next popup menu as a user does: records its entries, then
// clicks the entry with the text chosen, or closes the menu with Escape when
// the choice is empty. A menu that never shows leaves shown() false.
class MenuScript : public QObject
{
public:
    explicit MenuScript(const QString &choice)
        : choice_(choice)
    {
        connect(&timer_, &QTimer::timeout, this, [this] { poll(); });
        timer_.start(10);
    }
    bool shown() const { return shown_; }

    QStringList entries;  // texts in order, "-" for a separator
    QStringList disabled; // texts of the disabled entries

private:
    void poll()
    {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu || shown_)
            return;
        shown_ = true;
        timer_.stop();
        QAction *choice = nullptr;
        for (QAction *action : menu->actions()) {
            entries << (action->isSeparator() ? QStringLiteral("-") : action->text());
            if (!action->isEnabled())
                disabled << action->text();
            if (!action->isSeparator() && action->text() == choice_)
                choice = action;
        }
        if (choice)
            QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(choice).center());
        else
            QTest::keyClick(menu, Qt::Key_Escape);
    }

    QString choice_;
    QTimer timer_;
    bool shown_ = false;
};

// Replaces a field's text by typing, as a user does: the field's validator
// sees every key.
inline void retype(QLineEdit *edit, const QString &keys)
{
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, keys);
}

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
