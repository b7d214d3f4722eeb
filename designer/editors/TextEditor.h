#ifndef DESIGNER_EDITORS_TEXTEDITOR_H
#define DESIGNER_EDITORS_TEXTEDITOR_H

#include <QWidget>

class QLineEdit;

// Edits a text; every change is committed at once.
class TextEditor : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged USER true)

public:
    explicit TextEditor(QWidget *parent);

    QString text() const;

public slots:
    // Selects the whole new text; the text already shown is left as it is.
    void setText(const QString &text);

signals:
    void textChanged(const QString &text);

private:
    QLineEdit *lineEdit_;
};

#endif
