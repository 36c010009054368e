#pragma once

// This process as a slave in another machine's distributed render.

#include "tamrixlib/containers/sharedptr.h"
#include "tamrixlib/image/bucket.h"
#include "tamrixlib/io/path.h"

#include <engine/logger.h>

namespace Tamrix {

enum class DrSlaveState { IDLE = 0, FETCHING_ASSETS = 2 };

namespace Abstract {

/// The connection to the machine whose render it is.
class TAMRIXCORE_API DrMaster : public Polymorphic {
public:
    /// The frame of the job.
    virtual int getFrame() const = 0;
    /// Copies a file to this machine and answers where it is. Throws an Exception when it cannot.
    virtual Io::Path download(const String& fileName, const String& assetId) = 0;
    virtual void log(const String& text) = 0;

    // What else the master tells of the job. A master that does not say answers nothing: empty texts and sizes.

    virtual String getCameraName() const { return {}; }
    /// Pixels from the top left corner, the maxima outside.
    virtual Bucket getRegion() const { return {}; }
    virtual Pixel getImageSize() const { return Pixel::ZERO; }
    virtual Io::Path getScenePath() const { return {}; }
};

} // namespace Abstract

/// For the main thread.
class TAMRIXCORE_API DrSlave : public Noncopyable {
public:
    static DrSlave& get();

    /// Null ends the connection.
    void connect(SharedPtr<Abstract::DrMaster> newMaster) { master = std::move(newMaster); }
    /// Where failures are reported, for as long as somebody else keeps it.
    void setLogger(const SharedPtr<Abstract::Logger>& newLogger) { logger = newLogger; }

    DrSlaveState getState() const { return state; }
    void setState(const DrSlaveState newState) { state = newState; }
    /// The application is to leave the state alone: there is no master to see it.
    bool isStateHeld() const { return !master; }

    /// 0 without a master.
    int getFrame() const { return master ? master->getFrame() : 0; }
    /// Those of the master's job; empty without a master.
    String getCameraName() const { return master ? master->getCameraName() : String(); }
    Bucket getRegion() const { return master ? master->getRegion() : Bucket(); }
    Pixel getImageSize() const { return master ? master->getImageSize() : Pixel::ZERO; }
    Io::Path getScenePath() const { return master ? master->getScenePath() : Io::Path(); }
    /// The local copy of one of the master's files. Empty after a failure, which is logged.
    Io::Path fetchFile(const String& fileName, const String& assetId);
    void sendLog(const String& text);

private:
    DrSlave() = default;

    SharedPtr<Abstract::DrMaster> master;
    WeakPtr<Abstract::Logger> logger;
    DrSlaveState state = DrSlaveState::IDLE;
};

} // namespace Tamrix
