#ifndef ORV_APP_WINDOW_CHECKREPORTWDG_H
#define ORV_APP_WINDOW_CHECKREPORTWDG_H

#include "Common/Common.h"

#include <QVector>
#include <QWidget>

class OrvErrorList;
class QCloseEvent;
class QListWidget;

// The window that lists the errors of the check run before a generation, one
// red row each. Selecting a row names the state or transition at fault, so
// that the editor can mark it; closing the window asks it to clear the marks.
class CheckReportWdg : public QWidget
{
    Q_OBJECT
public:
    // A window of its own, although the editor window is its parent.
    explicit CheckReportWdg(QWidget *parent = nullptr);
    ~CheckReportWdg() override;

    // Replaces the rows by the errors of list, in order; list is emptied.
    void setReport(OrvErrorList *list);

signals:
    void error(TransitionId tid);
    void error(StateId sid);
    void closing();

protected:
    void closeEvent(QCloseEvent *event) override;

private slots:
    void itemSelected(int row);

private:
    // What a row names: a state, a transition, or nothing.
    struct CheckReportEntry
    {
        enum Kind { Transition = 0, State = 1, None = 2 };
        int kind;
        int id;
    };

    QListWidget *itemsLw_;
    QVector<CheckReportEntry> entries_;
};

Q_DECLARE_METATYPE(StateId)
Q_DECLARE_METATYPE(TransitionId)

#endif
