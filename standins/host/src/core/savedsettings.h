#pragma once

#include "standins/host/src/files/archive.h"

#include <host/references.h>
#include <host/saveload.h>
#include <host/subsystem.h>

namespace HostStandin {

/// A subsystem whose share of the scene is a few plain values.
class SavedSettings : public Subsystem, public ReferenceMaker, public CheckedFixedObject {
public:
    explicit SavedSettings(const MCHAR* name) : Subsystem(name, Stage::CORE) {}

    ReferenceMaker* sceneData() final { return this; }

    std::optional<MSTR> faultIn(ILoad& load) final {
        std::optional<MSTR> fault;
        const IOResult result = load.ReadChunks([&](const USHORT id) {
            if (id == VALUES_CHUNK && !fault) {
                fault = check(load);
            }
            return IO_OK;
        });
        return result == IO_OK ? fault : u"is cut short";
    }

private:
    static constexpr USHORT VALUES_CHUNK = 1;

    virtual IOResult write(ISave& save) = 0;
    virtual IOResult read(ILoad& load) = 0;
    /// What `read` would refuse or take in although it makes no sense, without taking anything in.
    virtual std::optional<MSTR> check(ILoad& load) = 0;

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
