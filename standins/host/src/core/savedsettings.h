#pragma once

#include <host/references.h>
#include <host/saveload.h>
#include <host/subsystem.h>

namespace HostStandin {

/// A subsystem whose share of the scene is a few plain values.
class SavedSettings : public Subsystem, public ReferenceMaker {
public:
    explicit SavedSettings(const MCHAR* name) : Subsystem(name, Stage::CORE) {}

    ReferenceMaker* sceneData() final { return this; }

private:
    static constexpr USHORT VALUES_CHUNK = 1;

    virtual IOResult write(ISave& save) = 0;
    virtual IOResult read(ILoad& load) = 0;

    IOResult Save(ISave* save) final {
        save->BeginChunk(VALUES_CHUNK);
        const IOResult result = write(*save);
        save->EndChunk();
        return result;
    }

    IOResult Load(ILoad* load) final {
        return load->ReadChunks([&](const USHORT id) { return id == VALUES_CHUNK ? read(*load) : IO_OK; });
    }

    RefResult NotifyRefChanged(const Interval&, RefTargetHandle, PartID&, RefMessage, BOOL) final {
        return REF_SUCCEED;
    }
};

} // namespace HostStandin
