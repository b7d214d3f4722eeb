#ifndef ORV_TESTS_MACHINEDOCUMENTTEXT_H
#define ORV_TESTS_MACHINEDOCUMENTTEXT_H

// Machine documents written as text, for shapes the document writer would
// need a deep recursion for: a machine nested thousands of levels deep and a
// flat machine of as many states. Header only (Qt Core), so that benchmarks
// can use it too.

#include <QByteArray>
#include <QList>

namespace OrvTest {

namespace detail {

inline QByteArray documentState(const char *name, int id, const char *type, bool super = false)
{
    return "<State name=\"" + QByteArray(name) + QByteArray::number(id) + "\" id=\"" + QByteArray::number(id)
           + "\" entryAction=\"\" exitAction=\"\" whileAction=\"\" priority=\"-1\" type=\"" + type + "\">"
           + "<Hmi width=\"144\" height=\"80\" radius=\"8\"><Position><Point x=\"10\" y=\"10\"/></Position>"
             "<Font family=\"Sans\" size=\"9\"/></Hmi>"
           + (super ? "<HmiSuperState width=\"576\" height=\"320\"/>\n" : "</State>\n");
}

inline QByteArray documentTransition(int id, int source, int destination)
{
    static const QByteArray point = "<Point x=\"1\" y=\"1\"/>";
    return "<Transition id=\"" + QByteArray::number(id) + "\" events=\"\" guard=\"\" action=\"\" priority=\"-1\" "
           + "srcStateId=\"" + QByteArray::number(source) + "\" dstStateId=\"" + QByteArray::number(destination)
           + "\"><Hmi visible=\"1\"><ActionPoint>" + point + "</ActionPoint><ControlPoint>" + point
           + "</ControlPoint><EndPoint>" + point + "</EndPoint><GuardPoint>" + point + "</GuardPoint><PriorityPoint>"
           + point + "</PriorityPoint><StartPoint>"
           + point + "</StartPoint><Font family=\"Sans\" size=\"9\"/></Hmi></Transition>\n";
}

inline QByteArray documentHead(const char *name)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Orvane name=\"" + QByteArray(name)
           + "\" version=\"2.1\">\n<ExternalResources><HeaderFiles/><SourceFiles/></ExternalResources><DataModel><Input/><Output/><LocalVariables/><EventsIn/>"
             "<EventsOut/></DataModel>\n";
}

} // namespace detail

// "Deep": every level holds an initial state "I<id>" and, above the deepest
// level, a super state "S<id>" holding the next level (the deepest holds a
// regular state instead), with the initial transition between them. The
// states are 2 * (levels + 1).
inline QByteArray nestedMachineDocument(int levels)
{
    QByteArray text = detail::documentHead("Deep");
    QList<QByteArray> closings; // of the levels above the deepest, outermost first
    for (int level = 0; level <= levels; ++level) {
        const int initial = 2 * level + 1;
        const int inner = initial + 1;
        const bool deepest = level == levels;
        text += "<StateMachine><States>\n" + detail::documentState("I", initial, "initial")
                + detail::documentState("S", inner, deepest ? "regular" : "super_or", !deepest);
        const QByteArray rest =
            "</States><Transitions>\n" + detail::documentTransition(level + 1, initial, inner) + "</Transitions>"
            + "</StateMachine>\n";
        if (deepest)
            text += rest;
        else
            closings.append("</State>" + rest);
    }
    while (!closings.isEmpty())
        text += closings.takeLast();
    return text + "</Orvane>\n";
}

// "Flat": an initial state and states - 1 regular states in one level, the
// initial transition into the first and a ring of transitions through them.
inline QByteArray flatMachineDocument(int states)
{
    QByteArray text = detail::documentHead("Flat") + "<StateMachine><States>\n";
    text += detail::documentState("I", 1, "initial");
    for (int id = 2; id <= states; ++id)
        text += detail::documentState("S", id, "regular");
    text += "</States><Transitions>\n" + detail::documentTransition(1, 1, 2);
    for (int id = 2; id <= states; ++id)
        text += detail::documentTransition(id, id, id < states ? id + 1 : 2);
    return text + "</Transitions></StateMachine>\n</Orvane>\n";
}

} // namespace OrvTest

#endif
