#ifndef ORV_COMMON_OLDVERSIONSSUPPORT_XMLDATAMANAGERV1_H
#define ORV_COMMON_OLDVERSIONSSUPPORT_XMLDATAMANAGERV1_H

#include <string>

class QDomElement;
class StateData;
class TopStateData;
class TransitionData;
class XmlDataManager;

// Reader of version-1 machine documents: one flat level of regular and
// initial states, its transitions and the data model, converted into a
// current machine. It never touches the editor preferences.
class XmlDataManagerV1
{
public:
    XmlDataManagerV1() = default;

    // A new machine owned by the caller, or null with error() holding the
    // message of the first fault.
    TopStateData *load(const std::string &path);
    const std::string &error() const { return error_; }

    // The State and Transition elements; each registers what it read in
    // reader and gives null with reader's error text set on a fault.
    static StateData *readState(XmlDataManager &reader, const QDomElement &element);
    static TransitionData *readTransition(XmlDataManager &reader, const QDomElement &element);

private:
    std::string error_;
};

#endif
