/*
 * Puts a simulation library opened at run time behind typed calls. load() drops whatever was open,
 * opens the file and fills the function pointers. Calls into the library go through those pointers
 * unchecked, so they need a load() that returned true and no unload() since. Buffers, ids and
 * texts are copied, so they stay valid after unloading.
 */
#include "LoadedSimulationLibrary.h"

#include "Common/SimulationInterface.h"

#include <type_traits>

namespace OrvTest {

LoadedSimulationLibrary::~LoadedSimulationLibrary()
{
    // QLibrary leaves its library in memory when it is destroyed, so the unloading has to happen
    // here.
    unload();
}

bool LoadedSimulationLibrary::load(const QString &path)
{
    unload();
    library_.setFileName(path);
    if (!library_.load()) {
        error_ = library_.errorString();
        return false;
    }
    namespace Names = SimulationInterface;
    bool resolved = true;
    // Goes on after a missing name, so that errorString() lists every missing one; unload() above
    // left error_ empty.
    auto resolve = [&](auto &pointer, const char *name) {
        pointer = reinterpret_cast<std::remove_reference_t<decltype(pointer)>>(library_.resolve(name));
        if (!pointer) {
            error_ += QStringLiteral("missing %1\n").arg(QLatin1String(name));
            resolved = false;
        }
    };
    resolve(init_, Names::InitFunction);
    resolve(dispatch_, Names::DispatchFunction);
    resolve(input_, Names::InputFunction);
    resolve(output_, Names::OutputFunction);
    resolve(localVariables_, Names::LocalVariablesFunction);
    resolve(state_, Names::StateFunction);
    resolve(transition_, Names::TransitionFunction);
    resolve(eventsIn_, Names::EventsInPortsFunction);
    resolve(eventsOut_, Names::EventsOutPortsFunction);
    resolve(lastError_, Names::LastErrorFunction);
    return resolved;
}

void LoadedSimulationLibrary::unload()
{
    if (library_.isLoaded())
        library_.unload();
    error_.clear();
}

bool LoadedSimulationLibrary::dispatch(const QByteArray &input, int events) const
{
    // constData() is not null even for an empty array, so empty input is turned into a null
    // pointer here.
    return dispatch_(input.isEmpty() ? nullptr : input.constData(), input.size(), events);
}

QString LoadedSimulationLibrary::lastError() const
{
    const char *text = lastError_();
    return text ? QString::fromLatin1(text) : QString();
}

QByteArray LoadedSimulationLibrary::buffer(BufferFunction function)
{
    int size = -1;
    const void *data = function(&size);
    // A negative size must not reach QByteArray, which would then measure the data as
    // zero-terminated text.
    if (!data || size <= 0)
        return QByteArray();
    return QByteArray(static_cast<const char *>(data), size);
}

QVector<int> LoadedSimulationLibrary::ids(IdsFunction function)
{
    int count = -1;
    const int *data = function(&count);
    QVector<int> result;
    for (int i = 0; data && i < count; ++i)
        result.append(data[i]);
    return result;
}

} // namespace OrvTest
