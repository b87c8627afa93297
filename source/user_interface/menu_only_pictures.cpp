#include "user_interface/menu_only_pictures.h"

#include "quorvel/graphics/qv_texture_manager.h"
#include "quorvel/system/qv_process_memory.h"

namespace
{
	struct GivenBackPicture
	{
		const char* fileName;
		bool isGivenBack;
	};

	// What a menu draws as it opens.
	GivenBackPicture theOpeningPictures[] = {
		{ "data/textures/title/title_splash.png", false },
		{ "data/player_name_prompt.png", false },
		{ "data/tracks/images/track_01.png", false },
	};

	// Shown once at start-up (the splash's logo) or only now and then (the sheet of the alpha notice and the
	// developer's live banner): decoded again if they show, without a blank frame first.
	const char* const kOccasionalPictureFiles[] = { "data/greyfinch_logo_512.png", "data/alpha_notice_sheet.png" };

	bool Unload(const Quorvel::Graphics::TextureHandle& handle)
	{
		if (false == Quorvel::Graphics::theTextureManager.IsTextureLoaded(handle))
		{
			return false;
		}
		Quorvel::Graphics::theTextureManager.UnloadTexture(handle);
		return true;
	}
}

void Skidrift::Interface::MenuOnlyPictures::GiveBack(void)
{
	Quorvel::Graphics::TextureManager& textures = Quorvel::Graphics::theTextureManager;
	for (GivenBackPicture& picture : theOpeningPictures)
	{
		if (true == Unload(textures.FindTextureFromFile(picture.fileName)))
		{
			picture.isGivenBack = true;
		}
	}
	for (const char* const fileName : kOccasionalPictureFiles)
	{
		Unload(textures.FindTextureFromFile(fileName));
	}
	Quorvel::System::ReturnFreeMemoryToSystem();
}

bool Skidrift::Interface::MenuOnlyPictures::IsAnyGivenBack(void)
{
	bool isAnyGivenBack = false;
	for (GivenBackPicture& picture : theOpeningPictures)
	{
		if (true == picture.isGivenBack)
		{
			// Drawn again, or gone with the last graphic that showed it.
			const Quorvel::Graphics::TextureHandle handle = Quorvel::Graphics::theTextureManager.FindTextureFromFile(picture.fileName);
			picture.isGivenBack = handle.IsValid() && false == Quorvel::Graphics::theTextureManager.IsTextureLoaded(handle);
		}
		isAnyGivenBack = isAnyGivenBack || picture.isGivenBack;
	}
	return isAnyGivenBack;
}
