#ifndef ORV_CODEGENERATOR_TEMPLATEFIELD_H
#define ORV_CODEGENERATOR_TEMPLATEFIELD_H

#include <QString>

// One placeholder of a target code template and the text that replaces every
// occurrence of it. The marker reads "/+" + field name + "-/".
struct TemplateField
{
    QString marker;
    QString value;
};

#endif
