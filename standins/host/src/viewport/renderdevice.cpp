#include <host/renderdevice.h>

#include <host/graphicswindow.h>
#include <host/node.h>
#include <host/viewport.h>

#include <cstring>

namespace MaxSDK::Graphics {

struct BufferHandle::Buffer {
    std::size_t stride = 0;
    std::vector<unsigned char> bytes;
    bool locked = false;
};

void BufferHandle::allocate(const std::size_t stride, const std::size_t count) {
    buffer = std::make_shared<Buffer>(Buffer{stride, std::vector<unsigned char>(stride * count)});
}

std::size_t BufferHandle::size() const {
    return buffer && buffer->stride > 0 ? buffer->bytes.size() / buffer->stride : 0;
}

unsigned char* BufferHandle::Lock() {
    if (!buffer) {
        return nullptr;
    }
    buffer->locked = true;
    return buffer->bytes.data();
}

void BufferHandle::Unlock() {
    if (buffer) {
        buffer->locked = false;
    }
}

void BufferHandle::read(const std::size_t index, void* value, const std::size_t bytes) const {
    if (index >= size() || bytes > buffer->stride || buffer->locked) {
        throw std::logic_error("A draw reads outside a buffer, or from a locked one");
    }
    std::memcpy(value, buffer->bytes.data() + index * buffer->stride, bytes);
}

void IVirtualDevice::Draw(PrimitiveType, const int startIndex, const int primitiveCount) {
    if (!passColor || format.empty()) {
        throw std::logic_error("A draw needs a stream format and an active material pass");
    }
    const VertexBufferHandle& positions = vertexBuffers.at(format.front().streamIndex);
    std::vector<Point3> corners(std::size_t(primitiveCount) * 3);
    for (std::size_t i = 0; i < corners.size(); ++i) {
        std::uint32_t index = 0;
        indexBuffer.read(startIndex + i, &index, sizeof(index));
        positions.read(index, &corners[i], sizeof(Point3));
    }
    GraphicsWindow* gw = context.GetViewExp()->getGW();
    gw->setTransform(context.GetWorldMatrix());
    gw->triangles(corners, *passColor);
}

DrawContext::DrawContext(ViewExp& view, INode* node, const TimeValue t)
    : view(view), node(node), time(t), worldMatrix(node ? node->GetObjectTM(t) : Matrix3()) {}

void SolidColorMaterialHandle::ActivatePass(DrawContext& context, const int pass) const {
    if (pass != 0) {
        throw std::out_of_range("A solid colour has a single pass");
    }
    context.GetVirtualDevice().passColor = color;
}

void SolidColorMaterialHandle::PassesFinished(DrawContext& context) const {
    context.GetVirtualDevice().passColor.reset();
}

} // namespace MaxSDK::Graphics
