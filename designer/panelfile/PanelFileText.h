#ifndef DESIGNER_PANELFILE_PANELFILETEXT_H
#define DESIGNER_PANELFILE_PANELFILETEXT_H

#include <QByteArray>

class QDomElement;

// The text of a panel file with this root: UTF-8 without declaration, two
// spaces of indentation, and every tag's attributes in one fixed order
// (QDom's own text orders them by a hash that changes per process).
QByteArray panelFileText(const QDomElement &root);

#endif
