#ifndef DESIGNER_WINDOW_PORTSTABLEWIDGET_H
#define DESIGNER_WINDOW_PORTSTABLEWIDGET_H

#include <QMap>
#include <QWidget>

class ListToolbar;
class Port;
class PortsList;
class QTableWidgetItem;
class Ui_PortsTableWidget;

// One row per port of a port list, in list order, following the list's
// signals; it reports which port is current and shows the port selected
// elsewhere. It never changes the list: its toolbar holds the window's
// undoable actions.
class PortsTableWidget : public QWidget
{
    Q_OBJECT

public:
    explicit PortsTableWidget(QWidget *parent = nullptr);
    ~PortsTableWidget() override;

    ListToolbar *toolbar() const;
    // Once per panel: fills the table and follows the list from then on.
    void setPortsList(PortsList *list);
    // Makes the port's row current; no row current for a port without one.
    void setSelection(Port *port);
    Port *selectedPort() const { return selectedPort_; }

signals:
    // The current row's port may have changed: read selectedPort().
    void selectionChanged();

private slots:
    void updateName(const QString &name);
    void updateSelection();
    void deletePort(Port *port);
    void addPort(Port *port);
    void movePortUp(Port *port);
    void movePortDown(Port *port);

private:
    void swapRows(Port *port, int step);

    Ui_PortsTableWidget *ui_;
    QMap<Port *, QTableWidgetItem *> portItems_;
    Port *selectedPort_ = nullptr;
    // Only compared, never dereferenced.
    QTableWidgetItem *currentItem_ = nullptr;
};

#endif
