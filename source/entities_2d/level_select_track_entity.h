#ifndef Skidrift_LevelSelectTrackEntity_h
#define Skidrift_LevelSelectTrackEntity_h

#include "quorvel/game/qv_entity.h"
#include "quorvel/graphics/qv_basic_shapes.h"
#include "quorvel/graphics/qv_sprite.h"
#include "quorvel/graphics/qv_text.h"

#include <string>

// The track panel of the level-select and level-information screens, 1128 by 282 interface pixels with its
// position at the top-left corner: the track picture under a light veil, one information line over the
// picture (the best time, or the player's leaderboard place) and the gold, silver and bronze times.
class LevelSelectTrackEntity : public Quorvel::Game::Entity
{
public:
	static const int kNumberOfMedals = 3;

	LevelSelectTrackEntity(void);
	virtual ~LevelSelectTrackEntity(void);

	// Shows the track's gold, silver and bronze times.
	void SetTrackNumber(int trackNumber);

	// Replaces the information line, kept centred over the picture.
	void SetInformationText(const std::string& text);

	virtual Quorvel::Graphics::PixelSpace GetPixelWidth(void) const override;
	virtual Quorvel::Graphics::PixelSpace GetPixelHeight(void) const override;

	const Quorvel::Graphics::Text& GetInformationLine(void) const { return mInformationLine; }
	const Quorvel::Graphics::Text& GetMedalTime(int medalIndex) const { return mMedalRows[medalIndex].time; }
	const Quorvel::Graphics::Sprite& GetMedalIcon(int medalIndex) const { return mMedalRows[medalIndex].icon; }
	const Quorvel::Graphics::Sprite& GetTrackImage(void) const { return mTrackImage; }

private:
	struct MedalRow
	{
		MedalRow(void);

		Quorvel::Graphics::Sprite icon;
		Quorvel::Graphics::Text time;
	};

	void PlaceMedalTime(MedalRow& row);

	Quorvel::Graphics::BoxShape mPictureFrame;
	Quorvel::Graphics::Sprite mTrackImage;
	Quorvel::Graphics::Text mInformationLine;
	MedalRow mMedalRows[kNumberOfMedals];
};

#endif /* Skidrift_LevelSelectTrackEntity_h */
