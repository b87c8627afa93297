#ifndef Skidrift_MenuOnlyPictures_h
#define Skidrift_MenuOnlyPictures_h

namespace Skidrift
{
	namespace Interface
	{

		// The pictures that only menus show (the title's backdrop and art, the player-name prompt, the track panel's
		// image, the alpha notice's sheet, the splash's logo), given back while a race runs: on a software renderer
		// every texture is process memory. Each comes back from its file when a menu next draws it. The race's own
		// pictures (heads-up display, pause and results panels, their sheets) are not among them.
		class MenuOnlyPictures
		{
		public:
			// Unloads every such picture that is loaded and returns the freed memory to the system. The race calls
			// it when it opens.
			static void GiveBack(void);

			// Whether a picture the menus draw on opening (backdrop, prompt, track image) was given back and has not
			// been drawn since: the next menu to open shows one blank frame before it draws, so the decode does not
			// hold the race's last frame on the window.
			static bool IsAnyGivenBack(void);
		};

	} //namespace Interface
} //namespace Skidrift

#endif /* Skidrift_MenuOnlyPictures_h */
