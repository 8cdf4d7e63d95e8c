#pragma once
// The tutorial steps. The members come with the tutorial itself; until then the type only has to
// exist for UIEvent::OnSetupTutorial.
enum class TUTORIAL : int {};
