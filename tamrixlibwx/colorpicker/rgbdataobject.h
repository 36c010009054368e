#pragma once

#include "tamrixlib/common/object.h"
#include "tamrixlib/math/rgb.h"
#include "tamrixlib/utility/optional.h"

#include <wx/dataobj.h>

namespace Tamrix::Wx {

/// A colour on its way between swatches, also of different processes: its four lanes as little-endian floats.
class RgbDataObject final : public wxDataObjectSimple, public Object {
public:
    explicit RgbDataObject(const Optional<Rgb>& color = {});

    /// Nothing, unless a whole colour has arrived since the last call.
    Optional<Rgb> take();

    using wxDataObjectSimple::GetDataHere;
    using wxDataObjectSimple::GetDataSize;
    using wxDataObjectSimple::SetData;
    std::size_t GetDataSize() const override { return sizeof(Rgb); }
    bool GetDataHere(void* buffer) const override;
    bool SetData(std::size_t length, const void* buffer) override;

private:
    Optional<Rgb> color;
};

} // namespace Tamrix::Wx
