#ifndef DESIGNER_EDITORS_TEXTEDITOR_H
#define DESIGNER_EDITORS_TEXTEDITOR_H

#include <QWidget>

class QLineEdit;

// Edits a text; the table takes it when the editing ends.
class TextEditor : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText USER true)

public:
    explicit TextEditor(QWidget *parent);

    QString text() const;

public slots:
    // Selects the whole new text; the text already shown is left as it is.
    void setText(const QString &text);

private:
    QLineEdit *lineEdit_;
};

#endif
