#pragma once

#include "platform/core/Component.h"

#include <memory>

namespace tarnwick::engine {

class Bitmap;
class ComponentType;

// The engine's raster test pattern for the gallery: draws a small chart-like picture (a capacity
// line, a rising curve of thick segments, dots) into a bitmap with the two raster operations and
// shows it through the Image on the same object.
class RasterPattern : public Component {
public:
    static void DescribeType(ComponentType& type);

    int width = 270;
    int height = 300;
    int thickness = 3;

    const Bitmap* bitmap() const { return bitmap_.get(); }

protected:
    void Awake() override;

private:
    std::shared_ptr<Bitmap> bitmap_;
};

}  // namespace tarnwick::engine
