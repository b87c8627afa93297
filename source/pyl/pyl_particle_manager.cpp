/*
 * Loads particle sheets from JSON files into named sheets of meshes, particle definitions and
 * emitters, keeps every live particle in a list per mesh, steps those lists each frame and draws
 * them in instanced batches. ReadSheet turns a file into a ParticleSheet, LoadParticleSheet stores
 * it under a name and registers its file with a watcher, and ReloadChangedSheets later loads
 * changed files under a scratch name and copies their tables into the sheet first recorded for
 * that file. AddParticle appends to a mesh's list, Update ages, moves, fades and compacts the
 * lists, and Render streams 48-byte records into one uniform buffer, 128 per instanced draw.
 * File-level state is shared by these methods: the global acceleration, the shared texture, the
 * pause flag and the strictness flag used during reloads.
 */
#include "pyl/pyl_particle_manager.h"
#include "pyl/implementation/pyl_particle_manager_implementation.h"

#include "quorvel/core/qv_debug.h"
#include "quorvel/core/qv_dynamic_structure.h"
#include "quorvel/core/qv_error.h"
#include "quorvel/core/qv_json_parser.h"
#include "quorvel/graphics/implementation/qvi_renderer.h"
#include "quorvel/math/qv_random_numbers.h"
#include "quorvel/system/qv_file_watcher.h"

#include <GL/glew.h>

#include <cstdarg>
#include <cstdio>
#include <utility>

// Constructed at static initialisation; its destructor releases the GL buffer only if a renderer
// still exists then.
Pyrelith::ParticleManager Pyrelith::theParticleManager;

namespace
{
	typedef Quorvel::Core::DynamicStructure DynamicStructure;

	const char* const kParticleTexturePath = "data/textures/smoke_particle.png";
	// The scratch name ReloadChangedSheets loads a changed file under before copying it across, so
	// it must not be used as a real sheet name.
	const char* const kHotloadSheetName = "___pyrelith_hotload_sheet___";
	const std::string kParticleRenderReason = "pyl Particle Render";

	// Added only to particles whose mHasGlobalAcceleration is set; zero until
	// SetGlobalAcceleration is called.
	Quorvel::Math::Vector3 theGlobalAcceleration(0.0f, 0.0f, 0.0f);
	Quorvel::Graphics::TextureHandle theParticleTexture;
	Quorvel::System::FileWatcher theSheetWatcher;
	bool theIsRunning = true;
	bool theIsStrict = true; //false only while a hot reload runs: its failures are logged, never fatal

	// A failed sheet: through the error reporter at start-up, only into the log during a hot reload.
	void SheetError(const char* const format, ...) __attribute__((format(printf, 1, 2)));
	void SheetError(const char* const format, ...)
	{
		char message[4096];
		va_list arguments;
		va_start(arguments, format);
		// Longer messages are cut to fit the 4096-byte buffer, terminator included.
		vsnprintf(message, sizeof(message), format, arguments);
		va_end(arguments);
		if (true == theIsStrict)
		{
			qv_error("%s", message);
		}
		else
		{
			Quorvel::Core::Debug::Log("%s\n", message);
		}
	}

	// Appended after a quoted key to make the whole out-of-range message, such as "fade_in"
	// followed by this text.
	std::string ParticleSuffix(const std::string& name, const std::string& filepath)
	{
		return " is out of range for particle \"" + name + "\" on sheet \"" + filepath + "\".";
	}

	std::string EmitterSuffix(const std::string& name, const std::string& filepath)
	{
		return " is out of range for emitter \"" + name + "\" on sheet \"" + filepath + "\".";
	}

	// A key read as a float with a default, and its min_ and max_ forms defaulting to it.
	void ReadFloatRange(const DynamicStructure& data, const std::string& key, float defaultValue, float& minimum,
		float& maximum)
	{
		// Example: speed 2 and max_speed 5 with no min_speed gives a range of 2 to 5; with none of
		// the three keys the range is the default at both ends.
		const float value = data[key].AsFloatWithDefault(defaultValue, true);
		minimum = data["min_" + key].AsFloatWithDefault(value, true);
		maximum = data["max_" + key].AsFloatWithDefault(value, true);
	}

	// The same for milliseconds, each of the three checked against the range.
	void ReadTimeRange(const DynamicStructure& data, const std::string& key, unsigned int highest,
		const std::string& suffix, uint32_t& minimum, uint32_t& maximum)
	{
		// The plain key defaults to 0; min_ and max_ default to the plain value, each bounded to 0
		// through highest.
		const unsigned int value = data[key].AsRangedIntegerWithDefault<unsigned int>(
			"qvDataError: \"" + key + "\"" + suffix, 0u, 0u, highest, true);
		minimum = data["min_" + key].AsRangedIntegerWithDefault<unsigned int>(
			"qvDataError: \"min_" + key + "\"" + suffix, value, 0u, highest, true);
		maximum = data["max_" + key].AsRangedIntegerWithDefault<unsigned int>(
			"qvDataError: \"max_" + key + "\"" + suffix, value, 0u, highest, true);
	}

	// Starts from the constructor's defaults; the readers below pass defaults equal to them, so an
	// absent key changes nothing except the times.
	Pyrelith::ParticleDefinition ReadParticleDefinition(const DynamicStructure& data, const Pyrelith::MeshHandle& mesh,
		const std::string& name, const std::string& filepath)
	{
		Pyrelith::ParticleDefinition definition(mesh);
		const std::string suffix = ParticleSuffix(name, filepath);

		ReadFloatRange(data, "scale", 1.0f, definition.mMinimumScale, definition.mMaximumScale);
		ReadFloatRange(data, "speed", 0.0f, definition.mMinimumSpeed, definition.mMaximumSpeed);
		ReadFloatRange(data, "drag", 0.0f, definition.mMinimumDrag, definition.mMaximumDrag);
		ReadFloatRange(data, "acceleration_x", 0.0f, definition.mMinimumAcceleration.x, definition.mMaximumAcceleration.x);
		ReadFloatRange(data, "acceleration_y", 0.0f, definition.mMinimumAcceleration.y, definition.mMaximumAcceleration.y);
		ReadFloatRange(data, "acceleration_z", 0.0f, definition.mMinimumAcceleration.z, definition.mMaximumAcceleration.z);
		definition.mHasGlobalAcceleration = data["global_acceleration"].AsBooleanWithDefault(true, true);
		Quorvel::Graphics::ParseColor(definition.mColor, data["color"], true);

		const float spread = data["launch_spread"].AsFloatWithDefault(0.0f, true);
		//Written so that NaN is refused too.
		if (false == (spread >= 0.0f && spread <= 180.0f))
		{
			Quorvel::Core::Debug::LogIf(true, "pylDataWarning: \"launch_spread\"%s\n", suffix.c_str());
		}
		else
		{
			// A spread of 30 gives the range -30 to 30; a refused value leaves the constructor's 0
			// to 0.
			definition.mMinimumLaunchSpread = -spread;
			definition.mMaximumLaunchSpread = spread;
		}

		// Only a warning: the life_time read below then gives a life of 0 to 0 ms, replacing the
		// constructor's 500.
		if (true == data["life_time"].IsNil() && true == data["min_life_time"].IsNil() && true == data["max_life_time"].IsNil())
		{
			Quorvel::Core::Debug::LogIf(true, "pylDataWarning: Particle \"%s\" on sheet \"%s\" does not have a \"life_time\" value.\n",
				name.c_str(), filepath.c_str());
		}
		// Lives are bounded to 60000 ms, fades to 5000 ms.
		ReadTimeRange(data, "life_time", 60000, suffix, definition.mMinimumLife, definition.mMaximumLife);
		ReadTimeRange(data, "fade_out", 5000, suffix, definition.mMinimumFadeOut, definition.mMaximumFadeOut);
		ReadTimeRange(data, "fade_in", 5000, suffix, definition.mMinimumFadeIn, definition.mMaximumFadeIn);
		return definition;
	}

	uint32_t ReadEmitterTime(const DynamicStructure& data, const char* key, const std::string& name,
		const std::string& filepath)
	{
		// A missing time gives 0 after a warning instead of refusing the sheet.
		if (true == data[key].IsNil())
		{
			Quorvel::Core::Debug::LogIf(true, "pylDataWarning: Emitter \"%s\" on sheet \"%s\" does not have a \"%s\" value.\n",
				name.c_str(), filepath.c_str(), key);
			return 0;
		}
		// A present value must lie within 0 to 60000 ms.
		return data[key].AsRangedInteger<unsigned int>(std::string("qvDataError: \"") + key + "\"" +
				EmitterSuffix(name, filepath),
			0u, 60000u, true);
	}

	// A sheet read from its file, or false after the report of the first fault.
	bool ReadSheet(const std::string& filepath, Pyrelith::ParticleSheet& sheet)
	{
		const char* const path = filepath.c_str();
		// A file whose top level is not a structure is refused at once.
		const DynamicStructure data = Quorvel::Core::LoadJsonFile(filepath);
		if (false == data.IsStructure())
		{
			SheetError("pylDataError: Expected particle sheet data to be a structure of information.  Sheet: %s", path);
			return false;
		}

		// Sheet-local mesh names to handles; emplace keeps the first mesh when a name repeats,
		// though the later one is still loaded and kept in the sheet's list.
		std::map<std::string, Pyrelith::MeshHandle> meshes;
		const DynamicStructure& meshList = data["particle_meshes"];
		if (false == meshList.IsNil())
		{
			if (false == meshList.IsArray())
			{
				SheetError("pylDataError: Expected particle sheet to have an array named: particle_meshes. Sheet: \"%s\"", path);
				return false;
			}
			for (const DynamicStructure& entry : meshList)
			{
				//Elements that are not structures read as having no members.
				const bool isStructure = entry.IsStructure();
				if (false == isStructure || false == entry["name"].IsString())
				{
					SheetError("pylDataError: Expected particle_mesh to have a member: \"name\". Sheet: \"%s\"", path);
					return false;
				}
				if (false == entry["source"].IsString())
				{
					SheetError("pylDataError: Expected particle_mesh to have a member: \"source\". Sheet: \"%s\"", path);
					return false;
				}
				const std::string source = entry["source"].AsString();
				// Every listed mesh is loaded and kept by the sheet, whether or not a particle
				// names it.
				const Pyrelith::MeshHandle mesh = Pyrelith::theMeshManager.CreateMeshFromFile(source);
				if (false == mesh.IsValid())
				{
					SheetError("pylDataError: Expected to load particle_mesh from file \"%s\". Sheet: \"%s\".", source.c_str(), path);
					return false;
				}
				sheet.mMeshes.push_back(Pyrelith::MeshReference::Adopt(mesh));
				meshes.emplace(entry["name"].AsString(), mesh);
			}
		}

		// Both arrays are checked before any particle entry is read, so a sheet lacking either is
		// refused before particle meshes load.
		const DynamicStructure& particles = data["particles"];
		if (false == particles.IsArray())
		{
			SheetError("pylDataError: Expected particle sheet to have an array named: particles. Sheet: \"%s\"", path);
			return false;
		}
		const DynamicStructure& emitters = data["emitters"];
		if (false == emitters.IsArray())
		{
			SheetError("pylDataError: Expected particle sheet to have an array named: emitters. Sheet: \"%s\"", path);
			return false;
		}

		for (const DynamicStructure& entry : particles)
		{
			if (false == entry.IsStructure() || false == entry["name"].IsString())
			{
				SheetError("pylDataError: Expected particle to have a string member: \"name\". Sheet: \"%s\"", path);
				return false;
			}
			const std::string name = entry["name"].AsString();
			// A repeated particle name refuses the whole sheet.
			if (sheet.mParticles.end() != sheet.mParticles.find(name))
			{
				SheetError("pylError: Expected not to find a particle with name \"%s\" already loaded on the sheet: \"%s\".",
					name.c_str(), path);
				return false;
			}
			if (false == entry["mesh"].IsString())
			{
				SheetError("pylDataError: Expected particle \"%s\" to have a string or structure member: \"mesh\". Sheet: \"%s\"",
					name.c_str(), path);
				return false;
			}
			const std::string meshText = entry["mesh"].AsString();
			Pyrelith::MeshHandle mesh;
			// The mesh text is first looked up as a name from particle_meshes, and otherwise
			// loaded as a file path of its own, which the sheet then keeps.
			const auto named = meshes.find(meshText);
			if (meshes.end() != named)
			{
				mesh = named->second;
			}
			else
			{
				mesh = Pyrelith::theMeshManager.CreateMeshFromFile(meshText);
				if (true == mesh.IsValid())
				{
					sheet.mMeshes.push_back(Pyrelith::MeshReference::Adopt(mesh));
				}
			}
			if (false == mesh.IsValid())
			{
				SheetError("pylDataError: Expected to load particle_mesh from file or find mesh named: \"%s\". Sheet: \"%s\".",
					meshText.c_str(), path);
				return false;
			}
			sheet.mParticles.emplace(name, ReadParticleDefinition(entry, mesh, name, filepath));
		}

		// Emitters are read after all particles because they copy particle definitions by name,
		// and only from this sheet's table.
		for (const DynamicStructure& entry : emitters)
		{
			if (false == entry.IsStructure() || false == entry["name"].IsString())
			{
				SheetError("pylDataError: Expected emitter to have a member: \"name\". Sheet: \"%s\"", path);
				return false;
			}
			const std::string name = entry["name"].AsString();
			if (sheet.mEmitters.end() != sheet.mEmitters.find(name))
			{
				SheetError("pylError: Expected not to find a emitter with name \"%s\" already loaded on the sheet: \"%s\".",
					name.c_str(), path);
				return false;
			}
			// An empty list is refused since the emitter's mesh is taken from its first particle.
			const DynamicStructure& names = entry["particles"];
			if (false == names.IsArray() || 0 == names.ArraySize())
			{
				SheetError("pylDataError: Expected emitter object \"%s\" to have an array named: particles with at least one particle. Sheet: \"%s\"",
					name.c_str(), path);
				return false;
			}

			Pyrelith::EmitterDefinition emitter;
			for (const DynamicStructure& particleName : names)
			{
				const std::string particle = particleName.AsString(true);
				const auto found = sheet.mParticles.find(particle);
				if (sheet.mParticles.end() == found)
				{
					SheetError("pylDataError: Expected to find definition in particles table for particle named: \"%s\" in emitter \"%s\". Sheet: \"%s\"",
						particle.c_str(), name.c_str(), path);
					return false;
				}
				// A copy: the emitter keeps its own particle definitions, unaffected by later
				// changes to the sheet's table.
				emitter.mParticles.push_back(found->second);
			}
			// An emitter whose particles use several meshes records only the first particle's mesh
			// here.
			emitter.mMesh = emitter.mParticles.front().mMesh;
			emitter.mLifeTime = ReadEmitterTime(entry, "life_time", name, filepath);
			emitter.mSpawnRate = ReadEmitterTime(entry, "spawn_rate", name, filepath);
			// Without spawn_count the EmitterDefinition's own value stays.
			if (false == entry["spawn_count"].IsNil())
			{
				const int64_t count = entry["spawn_count"].AsRangedInteger<int>("qvDataError: \"spawn_count\"" +
						EmitterSuffix(name, filepath),
					1, 255, true);
				//The count is one byte: a value beyond it is held at the nearest end rather than wrapped.
				emitter.mSpawnCount = static_cast<uint8_t>((count < 0) ? 0 : ((count > 255) ? 255 : count));
			}
			sheet.mEmitters.emplace(name, emitter);
		}
		return true;
	}

	// Fills the 12 floats in the order of the three vec4 of the block's record; scale is written
	// into the fourth float of both the first and second vectors.
	void WriteRecord(float* record, const Pyrelith::Particle& particle)
	{
		record[0] = particle.mPosition.x;
		record[1] = particle.mPosition.y;
		record[2] = particle.mPosition.z;
		record[3] = particle.mScale;
		record[4] = particle.mRotation.x;
		record[5] = particle.mRotation.y;
		record[6] = particle.mRotation.z;
		record[7] = particle.mScale;
		record[8] = particle.mColor.GetRed();
		record[9] = particle.mColor.GetGreen();
		record[10] = particle.mColor.GetBlue();
		record[11] = particle.mColor.GetAlpha();
	}

	float* MapParticleBlock(void)
	{
		// Invalidating the whole buffer tells GL the old contents are not needed, so mapping again
		// need not wait on the previous draw reading them.
		return static_cast<float*>(glMapBufferRange(GL_UNIFORM_BUFFER, 0, Pyrelith::ParticleManager::kBlockBytes,
			GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT));
	}
}

//--------------------------------------------------------------------------------------------------------------------//

Pyrelith::ParticleDefinition::ParticleDefinition(void) :
	mMesh(),
	mMinimumSpawnOffset(0.0f),
	mMaximumSpawnOffset(0.0f),
	mMinimumDrag(0.0f),
	mMaximumDrag(0.0f),
	mMinimumScale(1.0f),
	mMaximumScale(1.0f),
	mMinimumSpeed(0.0f),
	mMaximumSpeed(0.0f),
	mMinimumLaunchSpread(0.0f),
	mMaximumLaunchSpread(0.0f),
	mMinimumAcceleration(0.0f, 0.0f, 0.0f),
	mMaximumAcceleration(0.0f, 0.0f, 0.0f),
	mMinimumLife(500),
	mMaximumLife(500),
	mMinimumFadeIn(0),
	mMaximumFadeIn(0),
	mMinimumFadeOut(0),
	mMaximumFadeOut(0),
	mHasGlobalAcceleration(true),
	mColor(Quorvel::Graphics::ColorPreset::White)
{
}

Pyrelith::ParticleDefinition::ParticleDefinition(const MeshHandle& mesh) :
	ParticleDefinition()
{
	// Every definition built from a sheet goes through here, so the shared texture is loaded when
	// the first such definition is made.
	mMesh = mesh;
	//One texture for every particle; asking again would only add references to it.
	if (false == theParticleTexture.IsValid())
	{
		theParticleTexture = Quorvel::Graphics::theTextureManager.CreateTextureFromFile(kParticleTexturePath);
	}
}

Pyrelith::Particle::Particle(void) :
	mPosition(0.0f, 0.0f, 0.0f),
	mRotation(0.0f, 0.0f, 0.0f),
	mVelocity(0.0f, 0.0f, 0.0f),
	mAcceleration(0.0f, 0.0f, 0.0f),
	mScale(1.0f),
	mDrag(0.0f),
	mFadeIn(0),
	mFadeOut(0),
	mRemainingLife(0),
	mTotalLife(0),
	mHasGlobalAcceleration(true),
	mMesh(),
	mColor(Quorvel::Graphics::ColorPreset::White)
{
	// Each particle starts with a random orientation, every axis drawn in -180 to 180.
	mRotation.z = Quorvel::Math::RandomFloat(-180.0f, 180.0f);
	mRotation.y = Quorvel::Math::RandomFloat(-180.0f, 180.0f);
	mRotation.x = Quorvel::Math::RandomFloat(-180.0f, 180.0f);
}

//--------------------------------------------------------------------------------------------------------------------//

Pyrelith::ParticleManager::ParticleManager(void) :
	mParticleBlock(),
	mLiveParticles(),
	mSheets(),
	mSheetFiles(),
	mDrawObserver(nullptr)
{
}

// Releases the uniform buffer by the same path used around a change of GL context.
Pyrelith::ParticleManager::~ParticleManager(void)
{
	DestroyGraphicsContext();
}

bool Pyrelith::ParticleManager::LoadParticleSheet(const std::string& sheetName, const std::string& filepath)
{
	if (mSheets.end() != mSheets.find(sheetName))
	{
		qv_error("pylError: Expected not to find a particle sheet with name \"%s\" already loaded.", sheetName.c_str());
		return false;
	}

	// Read into a local sheet so nothing reaches mSheets unless the whole file is accepted.
	ParticleSheet sheet;
	if (false == ReadSheet(filepath, sheet))
	{
		return false;
	}

	// Only a file's first sheet name is recorded and watched, since reloads copy into that name;
	// another name for the same file draws a warning, except the scratch name used by reloads.
	const auto recorded = mSheetFiles.find(filepath);
	if (mSheetFiles.end() == recorded)
	{
		theSheetWatcher.WatchFile(filepath);
		mSheetFiles.emplace(filepath, sheetName);
	}
	else if (recorded->second != sheetName && sheetName != kHotloadSheetName)
	{
		Quorvel::Core::Debug::LogIf(true, "pylExternalWarning: Using multiple Particle Sheet names for a single file will break hot-loading support.\n");
	}
	mSheets[sheetName] = std::move(sheet);
	return true;
}

const Pyrelith::EmitterDefinition& Pyrelith::ParticleManager::GetEmitterDefinition(const std::string& sheetName,
	const std::string& emitterName)
{
	// One shared default returned by reference, so a failed lookup still hands the caller a valid
	// object.
	static const EmitterDefinition theEmptyDefinition;
	const auto sheet = mSheets.find(sheetName);
	if (mSheets.end() == sheet)
	{
		qv_error("qvExternalError: Could not find particle sheet \"%s\", was it loaded?", sheetName.c_str());
		return theEmptyDefinition;
	}
	const auto emitter = sheet->second.mEmitters.find(emitterName);
	if (sheet->second.mEmitters.end() == emitter)
	{
		qv_error("qvExternalError: Could not find emitter \"%s\" on particle sheet \"%s\"", emitterName.c_str(), sheetName.c_str());
		return theEmptyDefinition;
	}
	return emitter->second;
}

void Pyrelith::ParticleManager::AddParticle(const Particle& particle)
{
	// operator[] creates the list on a mesh's first particle.
	std::vector<Particle>& particles = mLiveParticles[particle.mMesh];
	//A mesh's list starts with room for one instanced draw, so a steady emitter stops allocating early.
	if (0 == particles.capacity())
	{
		// 6144 / 48 gives room for 128 particles.
		particles.reserve(kBlockBytes / kRecordBytes);
	}
	particles.push_back(particle);
}

void Pyrelith::ParticleManager::Update(float deltaTime)
{
	//A vanishing frame time moves nothing; it is skipped without a report.
	if (false == theIsRunning || deltaTime < 1e-5f)
	{
		return;
	}

	// Truncated to whole milliseconds: 0.0167 s ages particles by 16 ms, and a frame under 1 ms
	// ages them by 0 while still moving them.
	const uint32_t milliseconds = static_cast<uint32_t>(deltaTime * 1000.0f);
	const Quorvel::Math::Vector3 zero(0.0f, 0.0f, 0.0f);
	for (auto& entry : mLiveParticles)
	{
		std::vector<Particle>& particles = entry.second;
		//Survivors are moved down in place, so spawn order holds and nothing is allocated.
		size_t kept = 0;
		for (size_t index = 0; index < particles.size(); ++index)
		{
			Particle& particle = particles[index];
			// Clamping the step keeps the unsigned life from wrapping: 16 ms against 10 ms left
			// takes it to exactly 0.
			const uint32_t step = (milliseconds < particle.mRemainingLife) ? milliseconds : particle.mRemainingLife;
			particle.mRemainingLife -= step;
			const uint32_t elapsed = particle.mTotalLife - particle.mRemainingLife;

			// A particle that opted out of the global acceleration gets the zero vector instead.
			const Quorvel::Math::Vector3& gravity = (true == particle.mHasGlobalAcceleration) ? theGlobalAcceleration : zero;
			for (size_t axis = 0; axis < 3; ++axis)
			{
				// Semi-implicit Euler: velocity changes first by acceleration, drag proportional
				// to velocity and gravity, and the position then moves with the new velocity.
				// Example: drag 0.5, velocity 2 and dt 0.1 with no acceleration gives 2 + (-1 *
				// 0.1) = 1.9.
				particle.mVelocity[axis] += (particle.mAcceleration[axis] - particle.mDrag * particle.mVelocity[axis] +
												gravity[axis]) *
					deltaTime;
				particle.mPosition[axis] += particle.mVelocity[axis] * deltaTime;
			}

			bool isFading = false;
			uint32_t alpha = 0;
			// Fade-in raises alpha from 0 over the first mFadeIn ms of life; a zero mFadeIn never
			// enters here, so the division cannot be by zero.
			if (elapsed < particle.mFadeIn)
			{
				alpha = static_cast<uint32_t>(static_cast<float>(elapsed) / static_cast<float>(particle.mFadeIn) * 255.0f);
				isFading = true;
			}
			// Checked second, so where both fades overlap the fade-out wins. Example: fade_out
			// 1000 with 250 ms left gives 0.25 * 255 = 63.75, stored as 63.
			if (particle.mRemainingLife < particle.mFadeOut)
			{
				alpha = static_cast<uint32_t>(static_cast<float>(particle.mRemainingLife) /
					static_cast<float>(particle.mFadeOut) * 255.0f);
				isFading = true;
			}
			if (true == isFading)
			{
				const Quorvel::Graphics::PixelColor packed = particle.mColor.GetColorARGB();
				// Only the top byte of the ARGB value is replaced; red, green and blue are kept.
				particle.mColor.SetColor((packed & 0x00FFFFFF) | ((alpha & 0xFF) << 24));
			}

			// A particle whose life reached 0 this step is dropped; each survivor is copied down
			// to the next kept slot.
			if (0 != particle.mRemainingLife)
			{
				if (kept != index)
				{
					particles[kept] = particle;
				}
				++kept;
			}
		}
		// Shrinks without releasing capacity; a mesh whose list empties keeps its map entry.
		particles.resize(kept);
	}
}

void Pyrelith::ParticleManager::Render(void)
{
	// The uniform buffer is made on the first draw, and made again after DestroyGraphicsContext
	// has reset it.
	if (nullptr == mParticleBlock)
	{
		GLint maximumUniformBytes = 0;
		glGetIntegerv(GL_MAX_UNIFORM_BLOCK_SIZE, &maximumUniformBytes);
		qv_error_if(maximumUniformBytes < static_cast<GLint>(kBlockBytes),
			"pylError: This GPU does not have a large enough block size available.");
		mParticleBlock.reset(new ParticleBlockBuffer{ kBlockBytes, 0 });
		glGenBuffers(1, &mParticleBlock->mBuffer);
		glBindBuffer(GL_UNIFORM_BUFFER, mParticleBlock->mBuffer);
		glBufferData(GL_UNIFORM_BUFFER, kBlockBytes, nullptr, GL_DYNAMIC_DRAW);
	}

	Quorvel::Graphics::theTextureManager.BindTexture(theParticleTexture);
	// 6144 / 48 gives 128 records per instanced draw.
	const uint32_t capacity = mParticleBlock->mSize / kRecordBytes;
	GLint program = 0;
	glGetIntegerv(GL_CURRENT_PROGRAM, &program);
	// The current program's "Particle" block is tied to binding point 0, where the buffer is bound
	// next; with no program or no such block the tie is skipped.
	if (0 != program)
	{
		const GLuint blockIndex = glGetUniformBlockIndex(static_cast<GLuint>(program), "Particle");
		if (GL_INVALID_INDEX != blockIndex)
		{
			glUniformBlockBinding(static_cast<GLuint>(program), blockIndex, 0);
		}
	}
	glBindBufferBase(GL_UNIFORM_BUFFER, 0, mParticleBlock->mBuffer);
	float* block = MapParticleBlock();
	// Particles are depth-tested but write no depth, so a particle does not block those drawn
	// after it.
	glDepthMask(GL_FALSE);

	for (const auto& entry : mLiveParticles)
	{
		if (true == entry.second.empty())
		{
			continue;
		}
		const MeshHandle& mesh = entry.first;
		uint32_t count = 0;
		for (const Particle& particle : entry.second)
		{
			// A full block is drawn before the next record is written: 300 particles of one mesh
			// draw 128, 128 and then 44.
			if (capacity == count)
			{
				glUnmapBuffer(GL_UNIFORM_BUFFER);
				theMeshManager.RenderMeshInstanced(mesh, count);
				if (nullptr != mDrawObserver)
				{
					mDrawObserver(mesh, count);
				}
				block = MapParticleBlock();
				count = 0;
			}
			// If the map failed no record is written, but count still advances so the draw covers
			// every particle of the list.
			if (nullptr != block)
			{
				WriteRecord(block + (kRecordBytes / sizeof(float)) * count, particle);
			}
			++count;
		}
		// Every mesh with particles ends in a draw of its remainder.
		glUnmapBuffer(GL_UNIFORM_BUFFER);
		theMeshManager.RenderMeshInstanced(mesh, count);
		if (nullptr != mDrawObserver)
		{
			mDrawObserver(mesh, count);
		}
		// Each mesh leaves the buffer mapped for the next; the unmap after the loop closes the
		// last map.
		block = MapParticleBlock();
	}

	glUnmapBuffer(GL_UNIFORM_BUFFER);
	glBindBufferBase(GL_UNIFORM_BUFFER, 0, 0);
	glDepthMask(GL_TRUE);
	qvImplementation::Renderer::ClearOpenGLErrors(kParticleRenderReason);
}

void Pyrelith::ParticleManager::ClearParticles(void)
{
	mLiveParticles.clear();
}

size_t Pyrelith::ParticleManager::GetParticleCount(void) const
{
	size_t count = 0;
	for (const auto& entry : mLiveParticles)
	{
		count += entry.second.size();
	}
	return count;
}

void Pyrelith::ParticleManager::SetPaused(bool paused)
{
	// Update returns at once while this flag is false.
	theIsRunning = !paused;
}

bool Pyrelith::ParticleManager::IsPaused(void) const
{
	return false == theIsRunning;
}

void Pyrelith::ParticleManager::SetGlobalAcceleration(const Quorvel::Math::Vector3& acceleration)
{
	theGlobalAcceleration = acceleration;
}

void Pyrelith::ParticleManager::ReloadChangedSheets(void)
{
	// While reloading, sheet failures go to the log instead of the error reporter; strictness
	// returns after the loop.
	theIsStrict = false;
	for (const std::string& path : theSheetWatcher.GetChangedFiles())
	{
		// A failed read stores nothing under the scratch name, so the sheet in use stays as it
		// was.
		if (false == LoadParticleSheet(kHotloadSheetName, path))
		{
			continue;
		}
		const auto recorded = mSheetFiles.find(path);
		if (mSheetFiles.end() != recorded)
		{
			// The particle and emitter tables replace those of the sheet recorded for this file.
			ParticleSheet& target = mSheets[recorded->second];
			ParticleSheet& loaded = mSheets[kHotloadSheetName];
			target.mParticles = loaded.mParticles;
			target.mEmitters = loaded.mEmitters;
			// The old meshes stay referenced too: live particles and emitters may still draw them.
			for (MeshReference& mesh : loaded.mMeshes)
			{
				target.mMeshes.push_back(std::move(mesh));
			}
		}
		// Removed after every file so the next changed file can load under the same scratch name
		// without hitting the duplicate-name check.
		mSheets.erase(kHotloadSheetName);
	}
	theIsStrict = true;
}

uint32_t Pyrelith::ParticleManager::GetBlockBuffer(void) const
{
	return (nullptr == mParticleBlock) ? 0 : mParticleBlock->mBuffer;
}

void Pyrelith::ParticleManager::DestroyGraphicsContext(void)
{
	// The GL buffer is deleted only while a renderer exists; the block is reset either way, so the
	// next Render makes a new one.
	if (nullptr != mParticleBlock && 0 != mParticleBlock->mBuffer &&
		true == qvImplementation::Renderer::IsRendererAvailable())
	{
		glDeleteBuffers(1, &mParticleBlock->mBuffer);
	}
	mParticleBlock.reset();
}

void Pyrelith::ParticleManager::SetDrawObserver(DrawObserver observer)
{
	mDrawObserver = observer;
}

// The texture stays invalid until the first particle definition with a mesh is built.
const Quorvel::Graphics::TextureHandle& pylImplementation::GetParticleTexture(void)
{
	return theParticleTexture;
}

const Quorvel::Math::Vector3& pylImplementation::GetParticleGlobalAcceleration(void)
{
	return theGlobalAcceleration;
}
