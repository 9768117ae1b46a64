// Keeps the game library non-empty while subsystems are added beside it.
namespace tankrank { int gameLinkAnchor = 0; }
