#pragma once

// What a render item draws with: the context of one draw, and the device with its buffers and materials.

#include <host/api.h>
#include <host/color.h>
#include <host/types.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

class INode;
class ViewExp;

namespace MaxSDK::Graphics {

class DrawContext;

/// A block of device memory. Copies of a handle share it.
class HOST_API BufferHandle {
public:
    bool IsValid() const { return buffer != nullptr; }
    /// The memory may be written until `Unlock`. Drawing from a locked buffer is an error.
    unsigned char* Lock();
    void Unlock();

protected:
    void allocate(std::size_t stride, std::size_t count);
    std::size_t size() const;

private:
    friend class IVirtualDevice;
    struct Buffer;

    /// Throws for an element that does not exist, and while the buffer is locked.
    void read(std::size_t index, void* value, std::size_t bytes) const;

    std::shared_ptr<Buffer> buffer;
};

class VertexBufferHandle : public BufferHandle {
public:
    /// Each vertex starts with its position, three floats.
    void Initialize(std::size_t stride, std::size_t count) { allocate(stride, count); }
    std::size_t GetNumberOfVertices() const { return size(); }
};

using VertexBufferHandleArray = std::vector<VertexBufferHandle>;

enum IndexType { IndexTypeInt };

class IndexBufferHandle : public BufferHandle {
public:
    void Initialize(IndexType, std::size_t count) { allocate(sizeof(std::uint32_t), count); }
    std::size_t GetNumberOfIndices() const { return size(); }
};

enum VertexFieldType { VertexFieldFloat3 = 2 };

/// The positions of the vertices, and which of the device's vertex buffers holds them.
struct MaterialRequiredStreamElement {
    VertexFieldType type = VertexFieldFloat3;
    std::size_t streamIndex = 0;
};

using MaterialRequiredStreams = std::vector<MaterialRequiredStreamElement>;

enum StencilOperationType { StencilOperationTypeKeep = 1, StencilOperationTypeZero, StencilOperationTypeReplace };

struct StencilOperation {
    StencilOperationType passOperation = StencilOperationTypeReplace;
};

struct DepthStencilState {
    StencilOperation frontFace;
    StencilOperation backFace;
};

enum PrimitiveType { PrimitiveTriangleList };

class HOST_API IVirtualDevice {
public:
    explicit IVirtualDevice(DrawContext& context) : context(context) {}

    void SetStreamFormat(const MaterialRequiredStreams& streams) { format = streams; }
    void SetVertexStreams(const VertexBufferHandleArray& buffers) { vertexBuffers = buffers; }
    void SetIndexBuffer(const IndexBufferHandle& buffer) { indexBuffer = buffer; }
    const DepthStencilState& GetDepthStencilState() const { return depthStencil; }
    void SetDepthStencilState(const DepthStencilState& state) { depthStencil = state; }

    /// Draws under the context's world matrix. Throws without an active material pass, and for a bad index.
    void Draw(PrimitiveType type, int startIndex, int primitiveCount);

private:
    friend class SolidColorMaterialHandle;

    DrawContext& context;
    MaterialRequiredStreams format;
    VertexBufferHandleArray vertexBuffers;
    IndexBufferHandle indexBuffer;
    DepthStencilState depthStencil;
    std::optional<AColor> passColor;
};

/// One draw or hit test of one node's render item in one viewport.
class HOST_API DrawContext {
public:
    /// The world matrix starts as the node's object transform. The node may be null.
    DrawContext(ViewExp& view, INode* node, TimeValue t);
    DrawContext(const DrawContext&) = delete;
    DrawContext& operator=(const DrawContext&) = delete;

    ViewExp* GetViewExp() const { return &view; }
    INode* GetCurrentNode() const { return node; }
    TimeValue GetTime() const { return time; }
    const Matrix3& GetWorldMatrix() const { return worldMatrix; }
    void SetWorldMatrix(const Matrix3& tm) { worldMatrix = tm; }
    IVirtualDevice& GetVirtualDevice() { return device; }

private:
    ViewExp& view;
    INode* node;
    TimeValue time;
    Matrix3 worldMatrix;
    IVirtualDevice device{*this};
};

/// An unlit material of one colour, drawn in a single pass.
class HOST_API SolidColorMaterialHandle {
public:
    void SetColor(const AColor& value) { color = value; }
    const AColor& GetColor() const { return color; }

    /// The device draws in this material from `ActivatePass` to `PassesFinished`.
    void ActivatePass(DrawContext& context, int pass) const;
    void PassesFinished(DrawContext& context) const;

private:
    AColor color{1.f, 1.f, 1.f, 1.f};
};

} // namespace MaxSDK::Graphics
