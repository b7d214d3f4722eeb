#ifndef LXGUI_GUI_GUI_H
#define LXGUI_GUI_GUI_H

#include "Common/ObjectRef.h"

#include <QByteArray>
#include <QDir>
#include <QObject>
#include <QString>

class Frame;
class Port;
class PortsList;
class TypedObject;

// The root of one panel: its frame with the elements, its input and output
// port lists, the folder its images resolve against. Packs and unpacks the
// exchange buffers and ends the program when the user closes the panel.
class GUI : public QObject
{
    Q_OBJECT

public:
    // The panel's resources folder is the folder of fileName, which need not
    // exist: a panel file in the designer, the program itself in generated code.
    explicit GUI(const QString &fileName, QObject *parent = nullptr);
    ~GUI() override;

    Frame *frame() const { return frame_; }
    PortsList *inputPortsList() const { return inputPortsList_; }
    PortsList *outputPortsList() const { return outputPortsList_; }
    const QDir &resourcesPath() const { return resourcesPath_; }

    // Hands every input port its field. A buffer shorter than the input total
    // is refused as a whole (false, no port changes); bytes after the inputs
    // are ignored.
    bool readInput(const QByteArray &data);
    // Writes every output port's field and returns the output total; a buffer
    // shorter than that is left alone and gives -1.
    int writeOutput(QByteArray &outputData);

    // A port of that type in the list of its direction, under the list's first
    // free name; null for an unregistered type.
    Port *addPort(const QString &type);

    ObjectRef refFromObject(TypedObject *obj) const;
    TypedObject *objectFromRef(const ObjectRef &ref) const;
    int objectsCount(ObjectRef::Kind kind) const;

    void removeObject(TypedObject *obj);
    bool moveObjectUp(TypedObject *obj);
    bool moveObjectDown(TypedObject *obj);

    // Called when the user closes the panel window.
    void startClosing();
    // Time between the user's closing of the window and the quit; at least 0.
    void setQuitDelay(int msec);
    int quitDelay() const { return quitDelay_; }

signals:
    void closingRequested();

public slots:
    void open();
    void close();

private:
    PortsList *listOf(const Port *port) const;

    Frame *frame_;
    PortsList *inputPortsList_;
    PortsList *outputPortsList_;
    QDir resourcesPath_;
    int quitDelay_ = 0;
};

#endif
