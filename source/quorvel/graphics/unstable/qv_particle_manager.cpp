/*
 * Loads particle sheets from JSON files into named particle and emitter definitions, and keeps the
 * live particles, grouped by texture, stepping and drawing them each frame. A reader parses a
 * sheet into a separate ParticleSheet, so a failed load stores nothing. It reads frames first,
 * then particles, then emitters, and emitters keep their particle definitions by value. Each
 * loaded file is watched. HotReloadSheets loads a changed file under a temporary name and moves
 * its tables into the sheet first registered for that file. Load errors go through ReportOrLog,
 * which only logs while a reload runs.
 */
#include "quorvel/graphics/unstable/qv_particle_manager.h"
#include "quorvel/graphics/implementation/qvi_renderer.h"
#include "quorvel/core/qv_debug.h"
#include "quorvel/core/qv_dynamic_structure.h"
#include "quorvel/core/qv_error.h"
#include "quorvel/core/qv_json_parser.h"
#include "quorvel/system/qv_file_watcher.h"

#include <sstream>

// The single manager that emitters read definitions from and hand their particles to.
Quorvel::Graphics::Unstable::ParticleManager Quorvel::Graphics::Unstable::theParticleManager;

namespace
{
	using Quorvel::Core::DynamicStructure;
	using Quorvel::Graphics::Unstable::EmitterDefinition;
	using Quorvel::Graphics::Unstable::ParticleDefinition;
	using Quorvel::Graphics::Unstable::ParticleSheet;

	const float kMinimumDeltaTime = 0.00001f;
	// Shared ceiling, in milliseconds, for particle life times, emitter life times and spawn
	// rates.
	const uint32_t kEndlessLifeTime = 60000;
	// Temporary sheet name a changed file is loaded under before its tables are moved to the real
	// sheet.
	const char* const kHotLoadSheetName = "___quorvel_hotload_sheet___";

	// Holds each sheet file path once, added on its first successful load.
	Quorvel::System::FileWatcher theSheetWatcher;
	// Cleared only while a hot reload runs, so a broken file being edited is logged instead of ending the game.
	bool theReportErrors = true;
	// Added to the acceleration of every particle whose definition has applyGlobalAcceleration
	// set.
	Quorvel::Math::Vector2 theGlobalAcceleration(0.0f, 0.0f);

	// The same message ends as an error normally but is only logged during a hot reload.
	void ReportOrLog(const std::string& message)
	{
		if (true == theReportErrors)
		{
			qv_error("%s", message.c_str());
		}
		else
		{
			Quorvel::Core::Debug::Log("%s", message.c_str());
		}
	}

	std::string Quoted(const std::string& text)
	{
		return "\"" + text + "\"";
	}

	// Reads one sheet file. Every problem that ends the load answers false; range problems are reported and
	// the value is cut to its field.
	class ParticleSheetReader
	{
	public:
		// One reader per file; it keeps the sheet texture and named frames only while that file is
		// read.
		ParticleSheetReader(const std::string& filepath) :
			mFilepath(filepath)
		{
		}

		bool Read(ParticleSheet& sheet);

	private:
		// Tail shared by range messages, naming the kind, the item and the sheet file.
		std::string Suffix(const char* kind, const std::string& name) const
		{
			return std::string(" is out of range for ") + kind + " \"" + name + "\" on sheet \"" + mFilepath + "\".";
		}

		// The message given to the parser is built from the key and the suffix, so each field
		// names itself when cut.
		template<typename Type> Type ReadRanged(const DynamicStructure& value, const char* key, const std::string& suffix,
			Type defaultValue, Type minimum, Type maximum) const
		{
			return value.AsRangedIntegerWithDefault<Type>(std::string("qvDataError: \"") + key + "\"" + suffix, defaultValue, minimum,
				maximum, true);
		}

		bool ReadFrame(const DynamicStructure& frameData, const std::string& frameName, Quorvel::Graphics::SpriteFrame& frame) const;
		bool ReadParticle(const DynamicStructure& particleData, ParticleSheet& sheet);
		bool ReadEmitter(const DynamicStructure& emitterData, ParticleSheet& sheet);

		std::string mFilepath;
		Quorvel::Graphics::TextureHandle mTexture;
		std::map<std::string, Quorvel::Graphics::SpriteFrame> mFrames;
	};

	// Missing values become 0. It never fails, and it uses mTexture, so it can only run after Read
	// has made the texture.
	bool ParticleSheetReader::ReadFrame(const DynamicStructure& frameData, const std::string& frameName,
		Quorvel::Graphics::SpriteFrame& frame) const
	{
		const std::string suffix = Suffix("particle frame", frameName);
		const uint16_t x = ReadRanged<uint16_t>(frameData["x"], "x", suffix, 0, 0, 0xFFFF);
		const uint16_t y = ReadRanged<uint16_t>(frameData["y"], "y", suffix, 0, 0, 0xFFFF);
		const uint16_t width = ReadRanged<uint16_t>(frameData["width"], "width", suffix, 0, 0, 0xFFFF);
		const uint16_t height = ReadRanged<uint16_t>(frameData["height"], "height", suffix, 0, 0, 0xFFFF);
		frame = Quorvel::Graphics::SpriteFrame(mTexture, x, y, width, height);
		return true;
	}

	// Reads the string as hexadecimal packed colour bits, so "FF00FF00" gives 0xFF00FF00. Text
	// that does not parse gives the packed value 0, and a non-string gives the default Color.
	Quorvel::Graphics::Color ReadColor(const DynamicStructure& value)
	{
		if (false == value.IsString())
		{
			return Quorvel::Graphics::Color();
		}
		std::istringstream text(value.AsString());
		uint32_t packed = 0;
		text >> std::hex >> packed;
		return Quorvel::Graphics::Color(static_cast<Quorvel::Graphics::PixelColor>(true == text.fail() ? 0 : packed));
	}

	// The plain key sets both ends, and each min or max key can override its own end. With
	// "speed": 50 and "max_speed": 80, the range is 50 to 80.
	void ReadFloatRange(const DynamicStructure& data, const char* key, const char* minimumKey, const char* maximumKey, float defaultValue,
		float& minimum, float& maximum)
	{
		const float plain = data[key].AsFloatWithDefault(defaultValue, true);
		minimum = data[minimumKey].AsFloatWithDefault(plain, true);
		maximum = data[maximumKey].AsFloatWithDefault(plain, true);
	}

	bool ParticleSheetReader::ReadParticle(const DynamicStructure& particleData, ParticleSheet& sheet)
	{
		const DynamicStructure& nameData = particleData["name"];
		if (false == nameData.IsString())
		{
			ReportOrLog("qvDataError: Expected particle to have a string member: \"name\". Sheet: " + Quoted(mFilepath));
			return false;
		}
		const std::string name = nameData.AsString();
		// A repeated particle name ends the whole sheet load instead of replacing the first one.
		if (sheet.particles.end() != sheet.particles.find(name))
		{
			ReportOrLog("qvError: Expected not to find a particle with name " + Quoted(name) + " already loaded on the sheet: " +
				Quoted(mFilepath) + ".");
			return false;
		}

		Quorvel::Graphics::SpriteFrame frame;
		const DynamicStructure& frameData = particleData["frame"];
		// A frame is either the name of an entry in particle_frames or an inline structure read on
		// the spot.
		if (true == frameData.IsString())
		{
			const auto found = mFrames.find(frameData.AsString());
			if (mFrames.end() == found)
			{
				ReportOrLog("qvDataError: Could not find particle frame named: " + Quoted(frameData.AsString()) + ". Sheet: " +
					Quoted(mFilepath));
				return false;
			}
			frame = found->second;
		}
		else if (true == frameData.IsStructure())
		{
			// An inline frame has no name, so its range messages show an empty name.
			ReadFrame(frameData, std::string(), frame);
		}
		else
		{
			ReportOrLog("qvDataError: Expected particle " + Quoted(name) + " to have a string or structure member: \"frame\". Sheet: " +
				Quoted(mFilepath));
			return false;
		}

		ParticleDefinition definition(frame);
		ReadFloatRange(particleData, "scale", "min_scale", "max_scale", 1.0f, definition.minimumScale, definition.maximumScale);
		ReadFloatRange(particleData, "speed", "min_speed", "max_speed", 0.0f, definition.minimumSpeed, definition.maximumSpeed);
		ReadFloatRange(particleData, "drag", "min_drag", "max_drag", 0.0f, definition.minimumDrag, definition.maximumDrag);
		ReadFloatRange(particleData, "acceleration_x", "min_acceleration_x", "max_acceleration_x", 0.0f, definition.minimumAcceleration.x,
			definition.maximumAcceleration.x);
		ReadFloatRange(particleData, "acceleration_y", "min_acceleration_y", "max_acceleration_y", 0.0f, definition.minimumAcceleration.y,
			definition.maximumAcceleration.y);
		definition.applyGlobalAcceleration = particleData["global_acceleration"].AsBooleanWithDefault(true, true);
		definition.color = ReadColor(particleData["color"]);

		const std::string suffix = Suffix("particle", name);
		// The value is half the spread. 30 gives -30 to 30 degrees around the emitter's rotation,
		// and anything outside 0 to 180 is logged and set to 0.
		float launchAngle = particleData["launch_angle"].AsFloatWithDefault(0.0f, true);
		if (launchAngle < 0.0f || launchAngle > 180.0f)
		{
			Quorvel::Core::Debug::Log("%s", ("qvDataWarning: \"launch_angle\"" + suffix).c_str());
			launchAngle = 0.0f;
		}
		definition.minimumLaunchAngle = -launchAngle;
		definition.maximumLaunchAngle = launchAngle;

		// Only a warning. Without any of the three keys the life time becomes 0, replacing the
		// constructor's 500, so such particles are gone after their first update.
		if (true == particleData["life_time"].IsNil() && true == particleData["min_life_time"].IsNil() &&
			true == particleData["max_life_time"].IsNil())
		{
			Quorvel::Core::Debug::Log("qvDataWarning: Particle \"%s\" on sheet \"%s\" does not have a \"life_time\" value.\n", name.c_str(),
				mFilepath.c_str());
		}
		const uint32_t lifeTime = ReadRanged<uint32_t>(particleData["life_time"], "life_time", suffix, 0, 0, kEndlessLifeTime);
		definition.minimumLifeTime = ReadRanged<uint32_t>(particleData["min_life_time"], "min_life_time", suffix, lifeTime, 0,
			kEndlessLifeTime);
		definition.maximumLifeTime = ReadRanged<uint32_t>(particleData["max_life_time"], "max_life_time", suffix, lifeTime, 0,
			kEndlessLifeTime);
		// Fade out is capped at 5000 ms. The particle's alpha ramps down over its last fade-out
		// milliseconds.
		const uint32_t fadeOut = ReadRanged<uint32_t>(particleData["fade_out"], "fade_out", suffix, 0, 0, 5000);
		definition.minimumFadeOut = ReadRanged<uint32_t>(particleData["min_fade_out"], "min_fade_out", suffix, fadeOut, 0, 5000);
		definition.maximumFadeOut = ReadRanged<uint32_t>(particleData["max_fade_out"], "max_fade_out", suffix, fadeOut, 0, 5000);

		sheet.particles.emplace(name, definition);
		return true;
	}

	bool ParticleSheetReader::ReadEmitter(const DynamicStructure& emitterData, ParticleSheet& sheet)
	{
		const DynamicStructure& nameData = emitterData["name"];
		if (false == nameData.IsString())
		{
			ReportOrLog("qvDataError: Expected emitter to have a member: \"name\". Sheet: " + Quoted(mFilepath));
			return false;
		}
		const std::string name = nameData.AsString();
		if (sheet.emitters.end() != sheet.emitters.find(name))
		{
			ReportOrLog("qvError: Expected not to find a emitter with name " + Quoted(name) + " already loaded on the sheet: " +
				Quoted(mFilepath) + ".");
			return false;
		}

		const DynamicStructure& particleNames = emitterData["particles"];
		if (false == particleNames.IsArray() || 0 == particleNames.ArraySize())
		{
			ReportOrLog("qvDataError: Expected emitter object " + Quoted(name) +
				" to have an array named: particles with at least one particle. Sheet: " + Quoted(mFilepath));
			return false;
		}

		EmitterDefinition definition;
		// Each listed name is copied by value. A name listed twice makes that type twice as likely
		// in SpawnParticle.
		for (const DynamicStructure& particleName : particleNames)
		{
			// Particles are all read before emitters, so any particle in the file can be named,
			// but an unknown name ends the load.
			const auto found = sheet.particles.find(particleName.AsString(true));
			if (sheet.particles.end() == found)
			{
				ReportOrLog("qvDataError: Expected to find definition in particles table for particle named: " +
					Quoted(particleName.AsString(true)) + " in emitter " + Quoted(name) + ". Sheet: " + Quoted(mFilepath));
				return false;
			}
			definition.particles.push_back(found->second);
		}

		Quorvel::Core::Debug::LogIf(true == emitterData["life_time"].IsNil(),
			"qvDataWarning: Emitter \"%s\" on sheet \"%s\" does not have a \"life_time\" value.\n", name.c_str(), mFilepath.c_str());
		Quorvel::Core::Debug::LogIf(true == emitterData["spawn_rate"].IsNil(),
			"qvDataWarning: Emitter \"%s\" on sheet \"%s\" does not have a \"spawn_rate\" value.\n", name.c_str(), mFilepath.c_str());
		const std::string suffix = Suffix("emitter", name);
		// A missing life_time gives 0, which leaves an emitter that never runs, even after
		// Restart.
		definition.lifeTime = ReadRanged<uint32_t>(emitterData["life_time"], "life_time", suffix, 0, 0, kEndlessLifeTime);
		definition.spawnRate = ReadRanged<uint32_t>(emitterData["spawn_rate"], "spawn_rate", suffix, 0, 0, kEndlessLifeTime);
		// Without spawn_count the constructor's 1 stays; a given value is held to 1 through 255.
		if (false == emitterData["spawn_count"].IsNil())
		{
			definition.spawnCount = ReadRanged<uint8_t>(emitterData["spawn_count"], "spawn_count", suffix, 1, 1, 255);
		}

		sheet.emitters.emplace(name, definition);
		return true;
	}

	bool ParticleSheetReader::Read(ParticleSheet& sheet)
	{
		const DynamicStructure data = Quorvel::Core::LoadJsonFile(mFilepath);
		if (false == data.IsStructure())
		{
			ReportOrLog("qvDataError: Expected particle sheet data to be a structure of information.  Sheet: " + mFilepath);
			return false;
		}

		const std::string texturePath = data["texture"].AsString(true);
		// Every frame on the sheet takes its UVs against this texture, so a sheet without a
		// loadable texture is refused.
		mTexture = Quorvel::Graphics::theTextureManager.CreateTextureFromFile(texturePath);
		if (false == mTexture.IsValid())
		{
			ReportOrLog("qvDataError: Was unable to load texture: " + Quoted(texturePath) + "\n");
			return false;
		}

		const DynamicStructure& frames = data["particle_frames"];
		const DynamicStructure& particles = data["particles"];
		const DynamicStructure& emitters = data["emitters"];
		const char* const arrays[3] = { "particle_frames", "particles", "emitters" };
		// particle_frames may be left out; particles and emitters must be arrays.
		const bool isArray[3] = { true == frames.IsNil() || true == frames.IsArray(), particles.IsArray(), emitters.IsArray() };
		for (size_t index = 0; index < 3; ++index)
		{
			if (false == isArray[index])
			{
				ReportOrLog(std::string("qvDataError: Expected particle sheet to have an array named: ") + arrays[index] + ". Sheet: " +
					Quoted(mFilepath));
				return false;
			}
		}

		if (true == frames.IsArray())
		{
			for (const DynamicStructure& frameData : frames)
			{
				const DynamicStructure& nameData = frameData["name"];
				if (false == nameData.IsString())
				{
					ReportOrLog("qvDataError: Expected particle frame to have a member: \"name\". Sheet: " + Quoted(mFilepath));
					return false;
				}
				Quorvel::Graphics::SpriteFrame frame;
				// The frame is read before the duplicate check, but a duplicate still ends the
				// load before anything is stored.
				ReadFrame(frameData, nameData.AsString(), frame);
				if (mFrames.end() != mFrames.find(nameData.AsString()))
				{
					ReportOrLog("qvError: Expected not to find a frame with name " + Quoted(nameData.AsString()) +
						" already loaded on the sheet: " + Quoted(mFilepath) + ".");
					return false;
				}
				mFrames.emplace(nameData.AsString(), frame);
			}
		}

		// Particles before emitters, because ReadEmitter looks particle names up in
		// sheet.particles.
		for (const DynamicStructure& particleData : particles)
		{
			if (false == ReadParticle(particleData, sheet))
			{
				return false;
			}
		}
		for (const DynamicStructure& emitterData : emitters)
		{
			if (false == ReadEmitter(emitterData, sheet))
			{
				return false;
			}
		}
		return true;
	}
}

// Defaults for a definition. The sheet reader overwrites all of them except frame, giving its own
// defaults for missing keys.
Quorvel::Graphics::Unstable::ParticleDefinition::ParticleDefinition(const SpriteFrame& particleFrame) :
	frame(particleFrame),
	minimumDrag(0.0f),
	maximumDrag(0.0f),
	minimumScale(1.0f),
	maximumScale(1.0f),
	minimumSpeed(0.0f),
	maximumSpeed(0.0f),
	minimumLaunchAngle(0.0f),
	maximumLaunchAngle(0.0f),
	minimumAcceleration(0.0f, 0.0f),
	maximumAcceleration(0.0f, 0.0f),
	minimumLifeTime(500),
	maximumLifeTime(500),
	minimumFadeOut(0),
	maximumFadeOut(0),
	applyGlobalAcceleration(true),
	color()
{
}

// Defaults a sheet emitter starts from. As the fallback for unknown names, it has no particles and
// a life time of 0.
Quorvel::Graphics::Unstable::EmitterDefinition::EmitterDefinition(void) :
	particles(),
	lifeTime(0),
	spawnRate(100),
	spawnCount(1)
{
}

Quorvel::Graphics::Unstable::Particle::Particle(void) :
	position(0.0f, 0.0f),
	velocity(0.0f, 0.0f),
	acceleration(0.0f, 0.0f),
	scale(1.0f),
	drag(0.0f),
	fadeOut(1000),
	life(1000),
	applyGlobalAcceleration(true),
	frame(),
	color()
{
}

// Steps the particle one frame and answers whether it still lives. Velocity is updated before
// position, so position uses the new velocity. Drag pulls against the current velocity in
// proportion to it.
bool Quorvel::Graphics::Unstable::Particle::Update(float deltaTime)
{
	qv_error_if(deltaTime < kMinimumDeltaTime, "Unexpected value for parameter deltaTime, expected greater than 0.");
	if (deltaTime < 0.0f)
	{
		//A step back in time has no meaning for a particle; it stays as it is.
		return 0 != life;
	}

	const uint32_t elapsed = static_cast<uint32_t>(deltaTime * 1000.0f);
	const Math::Vector2 global = (true == applyGlobalAcceleration) ? theGlobalAcceleration : Math::Vector2(0.0f, 0.0f);
	velocity.x += (acceleration.x - drag * velocity.x + global.x) * deltaTime;
	velocity.y += (acceleration.y - drag * velocity.y + global.y) * deltaTime;
	position.x += velocity.x * deltaTime;
	position.y += velocity.y * deltaTime;
	// Clamps at 0 instead of wrapping below zero when the frame is longer than the life left.
	life -= (elapsed < life) ? elapsed : life;

	// During the last fadeOut milliseconds the alpha is replaced by the fraction of that time
	// left. With fadeOut 1000 and life 250, alpha is 63. With fadeOut 0, there is no fade.
	if (life < fadeOut)
	{
		const uint32_t alpha = static_cast<uint32_t>((static_cast<float>(life) / static_cast<float>(fadeOut)) * 255.0f);
		color.SetColor((color.GetColorARGB() & 0x00FFFFFF) | (alpha << 24));
	}
	return 0 != life;
}

Quorvel::Graphics::Unstable::ParticleManager::ParticleManager(void) :
	mParticles(),
	mSheets(),
	mSheetFiles()
{
}

Quorvel::Graphics::Unstable::ParticleManager::~ParticleManager(void)
{
}

bool Quorvel::Graphics::Unstable::ParticleManager::LoadParticleSheet(const std::string& sheetName, const std::string& filepath)
{
	// A name already loaded is refused. Hot reload depends on this by erasing the temporary name
	// after each file.
	if (mSheets.end() != mSheets.find(sheetName))
	{
		ReportOrLog("qvError: Expected not to find a particle sheet with name " + Quoted(sheetName) + " already loaded.");
		return false;
	}

	ParticleSheet sheet;
	ParticleSheetReader reader(filepath);
	// The reader fills a local sheet, so a failed read leaves the stored sheets untouched.
	if (false == reader.Read(sheet))
	{
		return false;
	}

	// Only the first sheet name loaded from a path is recorded, and hot reload updates only that
	// sheet.
	const auto registered = mSheetFiles.find(filepath);
	if (mSheetFiles.end() == registered)
	{
		theSheetWatcher.WatchFile(filepath);
		mSheetFiles.emplace(filepath, sheetName);
	}
	else if (registered->second != sheetName)
	{
		Quorvel::Core::Debug::Log("qvExternalWarning: Using multiple Particle Sheet names for a single file will break hot-loading support.\n");
	}

	// operator[] makes the entry for a new name; only the two tables are moved in.
	ParticleSheet& stored = mSheets[sheetName];
	stored.particles = std::move(sheet.particles);
	stored.emitters = std::move(sheet.emitters);
	return true;
}

const Quorvel::Graphics::Unstable::EmitterDefinition& Quorvel::Graphics::Unstable::ParticleManager::GetEmitterDefinition(
	const std::string& sheetName, const std::string& emitterName) const
{
	// Shared by every lookup that fails.
	static const EmitterDefinition theFallbackDefinition;
	const auto sheet = mSheets.find(sheetName);
	if (mSheets.end() == sheet)
	{
		// qv_error here does not go through ReportOrLog, so it stays an error even during a hot
		// reload.
		qv_error("qvExternalError: Could not find particle sheet \"%s\", was it loaded?", sheetName.c_str());
		return theFallbackDefinition;
	}
	const auto emitter = sheet->second.emitters.find(emitterName);
	if (sheet->second.emitters.end() == emitter)
	{
		qv_error("qvExternalError: Could not find emitter \"%s\" on particle sheet \"%s\"", emitterName.c_str(), sheetName.c_str());
		return theFallbackDefinition;
	}
	return emitter->second;
}

// Existing emitters keep their copies; reloaded definitions reach them on Restart.
void Quorvel::Graphics::Unstable::ParticleManager::HotReloadSheets(void)
{
	theReportErrors = false;
	for (const std::string& changedFile : theSheetWatcher.GetChangedFiles())
	{
		// A file that no longer reads leaves the old definitions in place, and the problem is only
		// logged.
		if (false == LoadParticleSheet(kHotLoadSheetName, changedFile))
		{
			continue;
		}
		const auto registered = mSheetFiles.find(changedFile);
		if (mSheetFiles.end() != registered)
		{
			ParticleSheet& target = mSheets[registered->second];
			ParticleSheet& loaded = mSheets[kHotLoadSheetName];
			target.particles = std::move(loaded.particles);
			target.emitters = std::move(loaded.emitters);
		}
		// Erased after every successful load, so the next changed file can use the temporary name
		// again.
		mSheets.erase(kHotLoadSheetName);
	}
	theReportErrors = true;
}

void Quorvel::Graphics::Unstable::ParticleManager::AddParticle(const Particle& particle)
{
	// Particles are grouped by the texture of their frame, so rendering binds each texture once
	// per group.
	mParticles[particle.frame.texture].push_back(particle);
}

void Quorvel::Graphics::Unstable::ParticleManager::UpdateParticles(float deltaTime)
{
	for (auto& group : mParticles)
	{
		std::list<Particle>& particles = group.second;
		for (std::list<Particle>::iterator particle = particles.begin(); particle != particles.end();)
		{
			if (true == particle->Update(deltaTime))
			{
				++particle;
			}
			else
			{
				// Dead particles are erased during the walk; erase gives the next element, so none
				// are skipped.
				particle = particles.erase(particle);
			}
		}
	}
}

void Quorvel::Graphics::Unstable::ParticleManager::RenderParticles(void)
{
	for (const auto& group : mParticles)
	{
		// One bind covers every particle in the group, since they all share this texture.
		theTextureManager.BindTexture(group.first);
		for (const Particle& particle : group.second)
		{
			// The quad is centred on the particle. A 16 x 8 frame at scale 2 spans from (-16, -8)
			// to (16, 8).
			const float halfWidth = static_cast<float>(particle.frame.GetPixelWidth()) * 0.5f * particle.scale;
			const float halfHeight = static_cast<float>(particle.frame.GetPixelHeight()) * 0.5f * particle.scale;
			qvImplementation::Renderer::PushMatrix();
			qvImplementation::Renderer::Translate(particle.position.x, particle.position.y, 0.0f);
			qvImplementation::Renderer::RenderQuad2D(Math::Vector2(-halfWidth, -halfHeight), Math::Vector2(halfWidth, halfHeight),
				particle.color.GetColorABGR(), particle.frame.GetUVLeft(), particle.frame.GetUVTop(), particle.frame.GetUVRight(),
				particle.frame.GetUVBottom());
			qvImplementation::Renderer::PopMatrix();
		}
	}
}

void Quorvel::Graphics::Unstable::ParticleManager::ClearParticles(void)
{
	// Drops every live particle at once; emitters keep running and launch new ones.
	mParticles.clear();
}

size_t Quorvel::Graphics::Unstable::ParticleManager::GetParticleCount(void) const
{
	size_t count = 0;
	for (const auto& group : mParticles)
	{
		// Sums over the texture groups, since each group keeps its own list.
		count += group.second.size();
	}
	return count;
}

void Quorvel::Graphics::Unstable::ParticleManager::SetGlobalAcceleration(const Math::Vector2& acceleration)
{
	// Takes effect on the next UpdateParticles for every particle that uses the global
	// acceleration, including ones already alive.
	theGlobalAcceleration = acceleration;
}
