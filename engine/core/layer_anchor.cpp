// Compiled into every layer library so that a layer is never without a source file.
namespace engine::detail {
inline constexpr int kLayerAnchor = 0;
}
