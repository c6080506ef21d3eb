namespace game {
const char* gameName() { return "Lanesplit"; }
}  // namespace game
