#ifndef DESIGNER_EDITORS_URLEDITOR_H
#define DESIGNER_EDITORS_URLEDITOR_H

#include <QLineEdit>
#include <QUrl>

// Edits a URL; every text that makes a valid URL is committed at once, and
// leaving the field on an invalid one warns.
class UrlEditor : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(QUrl url READ url WRITE setUrl NOTIFY urlChanged USER true)

public:
    explicit UrlEditor(QWidget *parent);

    QUrl url() const { return url_; }
    void setUrl(const QUrl &url);

signals:
    void urlChanged(const QUrl &url);

protected:
    void focusOutEvent(QFocusEvent *event) override;

private slots:
    void updateUrl(const QString &text);

private:
    QUrl url_;
};

#endif
