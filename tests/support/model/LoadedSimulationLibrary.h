#ifndef ORV_TESTS_LOADEDSIMULATIONLIBRARY_H
#define ORV_TESTS_LOADEDSIMULATIONLIBRARY_H

#include <QByteArray>
#include <QLibrary>
#include <QString>
#include <QVector>

namespace OrvTest {

// A built simulation library loaded with QLibrary, with its ten exported
// functions resolved, and readers that copy what the library hands out.
class LoadedSimulationLibrary
{
public:
    typedef void (*InitFunction)();
    typedef bool (*DispatchFunction)(const void *, int, int);
    typedef const void *(*BufferFunction)(int *);
    typedef const int *(*IdsFunction)(int *);
    typedef int (*EventsInFunction)();
    typedef unsigned int (*EventsOutFunction)();
    typedef const char *(*LastErrorFunction)();

    LoadedSimulationLibrary() = default;
    ~LoadedSimulationLibrary();
    LoadedSimulationLibrary(const LoadedSimulationLibrary &) = delete;
    LoadedSimulationLibrary &operator=(const LoadedSimulationLibrary &) = delete;

    // Loads the library and resolves all ten names; false with errorString()
    // naming what failed.
    bool load(const QString &path);
    void unload();
    const QString &errorString() const { return error_; }

    void init() const { init_(); }
    bool dispatch(const QByteArray &input, int events = 0) const;
    bool dispatch(const void *input, int size, int events) const { return dispatch_(input, size, events); }

    QByteArray input() const { return buffer(input_); }
    QByteArray output() const { return buffer(output_); }
    QByteArray localVariables() const { return buffer(localVariables_); }
    QVector<int> states() const { return ids(state_); }
    QVector<int> transitions() const { return ids(transition_); }
    int eventsIn() const { return eventsIn_(); }
    unsigned int eventsOut() const { return eventsOut_(); }
    // The library's text, or an empty one for a null pointer.
    QString lastError() const;

private:
    static QByteArray buffer(BufferFunction function);
    static QVector<int> ids(IdsFunction function);

    QLibrary library_;
    QString error_;
    InitFunction init_ = nullptr;
    DispatchFunction dispatch_ = nullptr;
    BufferFunction input_ = nullptr;
    BufferFunction output_ = nullptr;
    BufferFunction localVariables_ = nullptr;
    IdsFunction state_ = nullptr;
    IdsFunction transition_ = nullptr;
    EventsInFunction eventsIn_ = nullptr;
    EventsOutFunction eventsOut_ = nullptr;
    LastErrorFunction lastError_ = nullptr;
};

} // namespace OrvTest

#endif
