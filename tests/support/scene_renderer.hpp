// The process-wide renderer in GL tests that run whole scenes.
#pragma once

namespace DYTest {

// Gives back the GL objects of VOREN::rendererSystem while the test context
// is current, so the renderer is as a program that never initialised it:
// later tests (and the scenes they build, which make batches only for an
// initialised renderer) see it that way.
void ReleaseSceneRenderer();

} // namespace DYTest
