#include "standins/engine/src/library/everycore.h"
#include "standins/engine/src/render/core.h"
#include "tamrixlib/common/exception.h"
#include "tamrixlib/lib.h"
#include "tamrixlibwx/tamrixlibwx.h"

#include <engine/errorwindow.h>
#include <engine/library.h>

#include <algorithm>
#include <vector>

namespace Tamrix::Library {
namespace {

/// An instance and the logger that it was given, which may outlive it.
struct CoreLogger {
    WeakPtr<ICore> core;
    WeakPtr<Abstract::Logger> logger;
};

struct State {
    std::mutex mutex;
    int users = 0;
    ApplicationContext application;
    std::vector<CoreLogger> loggers;

    /// Created with the first instance, as many programs start the engine and never render.
    SharedPtr<Engine::EmbreeDevice> device;
    std::atomic<bool> textureModificationCheck = true;
    ErrorWindow errorWindow;
    /// What `warnEveryCoreOnce` said since a render last ended.
    std::vector<String> saidOnce;
};

State& getState() {
    static State state;
    return state;
}

} // namespace

void initialize(const ApplicationContext& context) {
    State& state = getState();
    const std::lock_guard lock(state.mutex);
    if (state.users == 0) {
        Lib::startup();
        LibWx::startup(LibWx::PLUGIN);
        state.application = context;
    }
    ++state.users;
}

void shutdown() {
    State& state = getState();
    SharedPtr<Engine::EmbreeDevice> device;
    {
        const std::lock_guard lock(state.mutex);
        if (state.users == 0 || --state.users > 0) {
            return;
        }
        device = std::move(state.device);
    }
    // A scene that has gone may still be letting go of what Embree held on a worker, which stops below.
    if (device) {
        device->awaitReleases();
        device.reset();
    }
    state.errorWindow.clear();
    LibWx::shutdown();
    Lib::shutdown();
}

SharedPtr<ICore> createCore(const String& name, SharedPtr<Abstract::Settings> settings,
                            SharedPtr<Abstract::Logger> logger) {
    TAMRIX_CHECK(settings && logger);
    State& state = getState();
    const std::lock_guard lock(state.mutex);
    if (state.users == 0) {
        throw Exception(u"TamrixCore has not been initialised");
    }
    if (!state.device) {
        state.device = makeShared<Engine::EmbreeDevice>();
    }
    std::erase_if(state.loggers, [](const CoreLogger& known) { return known.core.isExpired(); });
    SharedPtr<ICore> core =
        makeShared<Engine::Core>(state.application.name + u", " + name, std::move(settings), logger, state.device);
    state.loggers.push_back({core, logger});
    return core;
}

ErrorWindow& getErrorWindow() {
    return getState().errorWindow;
}

String getLibVersion() {
    return u"1.0 (stand-in, Embree " RTC_VERSION_STRING ")";
}

void setTextureModificationCheck(const bool enabled) {
    getState().textureModificationCheck = enabled;
}

bool isTextureModificationCheckOn() {
    return getState().textureModificationCheck;
}

} // namespace Tamrix::Library

namespace Tamrix::Engine {

void warnEveryCoreOnce(const String& text) {
    Library::State& state = Library::getState();
    {
        const std::lock_guard lock(state.mutex);
        if (std::find(state.saidOnce.begin(), state.saidOnce.end(), text) != state.saidOnce.end()) {
            return;
        }
        state.saidOnce.push_back(text);
    }
    logToEveryCore({LogLevel::WARNING, text});
}

void renderEnded() {
    Library::State& state = Library::getState();
    const std::lock_guard lock(state.mutex);
    state.saidOnce.clear();
}

void logToEveryCore(const LogRecord& record) {
    Library::State& state = Library::getState();
    std::vector<SharedPtr<Abstract::Logger>> listeners;
    {
        const std::lock_guard lock(state.mutex);
        for (const Library::CoreLogger& known : state.loggers) {
            SharedPtr<Abstract::Logger> logger = known.core.isExpired() ? nullptr : known.logger.lock();
            const auto isListening = [&](const SharedPtr<Abstract::Logger>& other) {
                return other.get() == logger.get();
            };
            if (logger && std::none_of(listeners.begin(), listeners.end(), isListening)) {
                listeners.push_back(std::move(logger));
            }
        }
    }
    // Outside the lock, as a logger may take its time or start an instance of its own.
    for (const SharedPtr<Abstract::Logger>& logger : listeners) {
        logger->log(record);
    }
}

} // namespace Tamrix::Engine
