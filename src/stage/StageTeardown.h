#pragma once
// What a stage changes on things that outlive it, put back to neutral when the stage ends, however
// it ends (home, next stage, restart, any other scene, quit): the stage controller runs it as it
// is destroyed with its scene. The list, in one place:
// - the engine's time scale (the quick-time ring slows it to a tenth, the settings window pauses
//   it): back to 1;
// - the effect channels, which live on the surviving sound service: the ring's tick loop
//   (channel 2) and the attack warning loop (channel 3) stop, channel 1 stops looping (its current
//   pass, a button's click among others, plays out), and every channel's volume follows the
//   sound switches again (a stopped channel 1 is silent until then);
// - the field's darkness, a material shared with later stages: full brightness at once.
// The red-alert tint and the hit flashes are objects of the stage scene and go with it.
namespace tankrank {

class StageTeardown {
public:
    static void Run();
};

}  // namespace tankrank
