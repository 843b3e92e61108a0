// scenes/registry.cpp — placeholder so the game library always has a translation unit.
namespace gb::scenes {
void linkAnchor() {}
}  // namespace gb::scenes
