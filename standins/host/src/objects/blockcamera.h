#pragma once

#include "standins/host/src/objects/blockobject.h"
#include "standins/host/src/objects/iconobject.h"

#include <host/camera.h>

namespace HostStandin {

struct CameraParams {
    enum Param : ParamID {
        TARGET_DISTANCE,
        ORTHO,
        MANUAL_CLIP,
        NEAR_CLIP,
        FAR_CLIP,
        NEAR_RANGE,
        FAR_RANGE,
        SHOW_RANGES,
        SHOW_CONE,
        SHOW_HORIZON,
        MULTI_PASS,
        FIRST_OWN_PARAM,
    };

    /// A class's own rows, followed by those of the parameters above.
    static std::vector<ParamRow> withCommonRows(std::vector<ParamRow> rows);
};

/// What the host's cameras share: all but the field of view.
template <class Base>
class BlockCamera : public IconObject<BlockObject<Base>>, public CameraParams {
public:
    using IconObject<BlockObject<Base>>::IconObject;

    void InitNodeName(MSTR& name) override { name = u"Camera"; }

    RefResult EvalCameraState(const TimeValue t, Interval& valid, CameraState* state) override {
        const RefResult result = GenCamera::EvalCameraState(t, valid, state);
        state->horzLine = GetHorzLineState();
        return result;
    }

    int Type() override { return this->IsOrtho() ? PARALLEL_CAMERA : FREE_CAMERA; }
    void SetType(const int type) override { SetOrtho(type == PARALLEL_CAMERA); }
    BOOL IsOrtho() override { return block->GetInt(ORTHO); }
    void SetOrtho(const BOOL ortho) override { block->SetValue(ORTHO, 0, ortho); }

    float GetTDist(const TimeValue t, Interval& valid) override {
        return this->template param<float>(TARGET_DISTANCE, t, valid);
    }
    void SetTDist(const TimeValue t, const float distance) override { block->SetValue(TARGET_DISTANCE, t, distance); }
    void UpdateTargDistance(const TimeValue t, INode* node) override {
        // Written without a message: it follows from a move that dependents have heard of.
        if (const INode* target = node->GetTarget()) {
            block->GetPB2Value(TARGET_DISTANCE).f =
                Length(target->GetNodeTM(t).GetTrans() - node->GetNodeTM(t).GetTrans());
        }
    }

    int GetManualClip() override { return block->GetInt(MANUAL_CLIP); }
    void SetManualClip(const int on) override { block->SetValue(MANUAL_CLIP, 0, on); }
    float GetClipDist(const TimeValue t, const int which, Interval& valid) override {
        return this->template param<float>(clipParam(which), t, valid);
    }
    void SetClipDist(const TimeValue t, const int which, const float distance) override {
        block->SetValue(clipParam(which), t, distance);
    }

    float GetEnvRange(const TimeValue t, const int which, Interval& valid) override {
        return this->template param<float>(rangeParam(which), t, valid);
    }
    void SetEnvRange(const TimeValue t, const int which, const float distance) override {
        block->SetValue(rangeParam(which), t, distance);
    }
    BOOL GetEnvDisplay() override { return block->GetInt(SHOW_RANGES); }
    void SetEnvDisplay(const BOOL show, int) override { block->SetValue(SHOW_RANGES, 0, show); }

    int GetConeState() override { return block->GetInt(SHOW_CONE); }
    void SetConeState(const int show) override { block->SetValue(SHOW_CONE, 0, show); }
    int GetHorzLineState() override { return block->GetInt(SHOW_HORIZON); }
    void SetHorzLineState(const int show) override { block->SetValue(SHOW_HORIZON, 0, show); }
    BOOL GetMultiPassEffectEnabled(const TimeValue t, Interval& valid) override {
        return this->template param<int>(MULTI_PASS, t, valid);
    }

protected:
    using BlockObject<Base>::block;

private:
    static Param clipParam(const int which) { return which == CAM_HITHER_CLIP ? NEAR_CLIP : FAR_CLIP; }
    static Param rangeParam(const int which) { return which == ENV_NEAR_RANGE ? NEAR_RANGE : FAR_RANGE; }
};

} // namespace HostStandin
