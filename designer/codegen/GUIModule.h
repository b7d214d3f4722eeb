#ifndef DESIGNER_CODEGEN_GUIMODULE_H
#define DESIGNER_CODEGEN_GUIMODULE_H

#include "codegen/PortVariable.h"
#include "codegen/ResourceSet.h"

#include <QList>
#include <QMetaProperty>
#include <QObject>
#include <QSet>
#include <QString>
#include <QVariant>

class GUI;
class Port;
class Project;
class QTextStream;
class TypedObject;

// Turns one loaded panel into gui_<identifier>.h and .cpp: a C interface
// that creates the panel, exchanges its port values and disposes of it,
// plus the panel's own resource file.
class GUIModule : public QObject
{
    Q_OBJECT

public:
    GUIModule(GUI *gui, const QString &sourceName, const QString &identifier, Project *project,
              QObject *parent = nullptr);
    ~GUIModule() override;

    // Adds the header, the source and the resource file to the project's
    // files; false with error set when an image cannot be read.
    bool generate(QString *error);

    // The expression that gives the property back its value in generated
    // code; empty when there is none (not stored, unsupported type, unbound
    // reference, no image). Images join a resource set.
    QString valueLiteral(const QMetaProperty &property, const QVariant &value);

    QString ioParameters() const;

private:
    void collectPorts();
    PortVariable makePortVariable(Port *port, VariableNameScope &scope);
    QString baseName() const;
    void addHeader();
    void addSource();
    void writeConstruction(QTextStream &out);
    void writePort(QTextStream &out, Port *port, VariableNameScope &scope, const char *listLine);
    void writeProperties(QTextStream &out, const QString &indent, const QString &variable, TypedObject *object);
    void writeExchange(QTextStream &out);

    GUI *gui;
    QString sourceName;
    QString identifier;
    Project *project;
    QSet<QString> portClasses;
    QSet<QString> elementClasses;
    QList<PortVariable> inputs;
    QList<PortVariable> outputs;
    ResourceSet resources;
};

#endif
