#ifndef DESIGNER_EDITORS_URLEDITOR_H
#define DESIGNER_EDITORS_URLEDITOR_H

#include <QLineEdit>
#include <QUrl>

// Edits a URL; the table takes the last text that made a valid URL when the
// editing ends, and leaving the field on an invalid one warns.
class UrlEditor : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(QUrl url READ url WRITE setUrl USER true)

public:
    explicit UrlEditor(QWidget *parent);

    QUrl url() const { return url_; }
    void setUrl(const QUrl &url);

protected:
    void focusOutEvent(QFocusEvent *event) override;

private slots:
    void updateUrl(const QString &text);

private:
    QUrl url_;
};

#endif
