-- The product database "Ringlark 5" of the stand-in server: tables, and one function for every
-- call the control center makes. Run once by the superuser, connected to "Ringlark 5", after the
-- roles ringlark_owner (owns everything) and ringlark_client (the login role's group) exist.
--
-- Clients reach data only through the functions below. Each runs with its owner's rights
-- (SECURITY DEFINER, fixed search_path) and first checks that the session presented the
-- installation's signature as the startup option ringlark.signature.
\set ON_ERROR_STOP on

GRANT pg_read_all_stats TO ringlark_owner;  -- GetServerSessions shows every session's details
REVOKE ALL ON DATABASE "Ringlark 5" FROM PUBLIC;
GRANT CONNECT ON DATABASE "Ringlark 5" TO ringlark_client;

SET ROLE ringlark_owner;
REVOKE ALL ON SCHEMA public FROM PUBLIC;
GRANT USAGE ON SCHEMA public TO ringlark_client;
ALTER DEFAULT PRIVILEGES REVOKE EXECUTE ON FUNCTIONS FROM PUBLIC;

CREATE SCHEMA configuration;
CREATE SCHEMA courierbay;
GRANT USAGE ON SCHEMA configuration TO ringlark_client;  -- for the view LoggedStatements

-- The installation ------------------------------------------------------------------------------

CREATE TABLE configuration.installation (
  singlerow boolean PRIMARY KEY DEFAULT true CHECK (singlerow),
  signaturehash text NOT NULL  -- SHA-256 (hex) of the signature; the signature itself is not kept
);

CREATE FUNCTION configuration.signature_matches(signature text) RETURNS boolean
LANGUAGE sql STABLE SET search_path = pg_catalog, pg_temp AS $$
  SELECT EXISTS (SELECT FROM configuration.installation
                 WHERE signaturehash = encode(sha256(convert_to(signature, 'UTF8')), 'hex'))
$$;

CREATE FUNCTION configuration.require_signature() RETURNS void
LANGUAGE plpgsql STABLE SET search_path = pg_catalog, pg_temp AS $$
BEGIN
  IF NOT configuration.signature_matches(current_setting('ringlark.signature', true)) THEN
    RAISE EXCEPTION 'The session did not present the signature of this server.'
      USING ERRCODE = 'invalid_authorization_specification';
  END IF;
END
$$;

-- The server's own time zone: the driver sets every session to UTC, the server shows local time.
CREATE FUNCTION configuration.server_time_zone() RETURNS text
LANGUAGE sql STABLE SET search_path = pg_catalog, pg_temp AS $$
  SELECT reset_val FROM pg_settings WHERE name = 'TimeZone'
$$;

CREATE FUNCTION configuration.local_text(moment timestamptz, zone text) RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT to_char(moment AT TIME ZONE zone, 'YYYY-MM-DD HH24:MI:SS')
$$;

-- Statement logging -----------------------------------------------------------------------------
-- Thresholds: minimumexecution in milliseconds, maximumlogged in rows kept (the newest).

CREATE TABLE configuration.statementlogging (
  singlerow boolean PRIMARY KEY DEFAULT true CHECK (singlerow),
  enabled boolean NOT NULL DEFAULT false,
  minimumexecution integer NOT NULL DEFAULT 5,
  maximumlogged integer NOT NULL DEFAULT 256
);
INSERT INTO configuration.statementlogging DEFAULT VALUES;

CREATE TABLE configuration.statementlog (
  entryid bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  executedon timestamptz NOT NULL,
  username text NOT NULL,
  process text NOT NULL,
  executiontime double precision NOT NULL,  -- milliseconds
  rowsaffected integer NOT NULL,
  statement text NOT NULL
);

CREATE FUNCTION configuration.trim_statement_log(keep integer) RETURNS void
LANGUAGE sql SET search_path = pg_catalog, pg_temp AS $$
  DELETE FROM configuration.statementlog
  WHERE entryid <= (SELECT entryid FROM configuration.statementlog
                    ORDER BY entryid DESC OFFSET keep LIMIT 1)
$$;

-- Called at the end of every logged call with the moment it started.
CREATE FUNCTION configuration.log_statement(started timestamptz, affected integer) RETURNS void
LANGUAGE plpgsql SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  settings configuration.statementlogging;
  elapsed double precision := extract(epoch FROM clock_timestamp() - started) * 1000;
BEGIN
  SELECT * INTO settings FROM configuration.statementlogging;
  IF NOT settings.enabled OR elapsed < settings.minimumexecution THEN
    RETURN;
  END IF;
  INSERT INTO configuration.statementlog
    (executedon, username, process, executiontime, rowsaffected, statement)
  VALUES (started, session_user, current_setting('application_name'), elapsed, affected,
          current_query());
  PERFORM configuration.trim_statement_log(settings.maximumlogged);
END
$$;

CREATE FUNCTION configuration.read_logged_statements()
RETURNS TABLE ("ExecutedOn" timestamptz, "User" text, "Process" text,
               "ExecutionTime" double precision, "RowsAffected" integer, "Statement" text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
BEGIN
  PERFORM configuration.require_signature();
  RETURN QUERY SELECT l.executedon, l.username, l.process, l.executiontime, l.rowsaffected,
                      l.statement
               FROM configuration.statementlog l ORDER BY l.entryid;
END
$$;
GRANT EXECUTE ON FUNCTION configuration.read_logged_statements() TO ringlark_client;

CREATE VIEW configuration.loggedstatements AS
  SELECT * FROM configuration.read_logged_statements();
GRANT SELECT ON configuration.loggedstatements TO ringlark_client;

-- Courierbay ------------------------------------------------------------------------------------

CREATE TABLE courierbay.settings (
  settingsid integer GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
  active boolean, processemails boolean, processsms boolean, processpushover boolean,
  processchecktime integer, tempdirectory text, detailedlog boolean, limitlogs boolean,
  maximumlogcount integer, logsmsrequests boolean, autorefreshlog boolean,
  autorefreshmessagequeue boolean, emailsubjectformat integer, emailsubject text,
  emailsubjectfield integer, sendername text, senderaddress text,
  emailphonemessagetemplate text, emailtextmessagetemplate text, smsphonemessagetemplate text,
  smstextmessagetemplate text, pushoverphonemessagetemplate text,
  pushovertextmessagetemplate text, doservicecheck boolean
);

-- Messages taken in the product; kind 0 is a phone message, 1 a text message.
CREATE TABLE courierbay.messages (
  messageid integer GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
  kind smallint NOT NULL CHECK (kind IN (0, 1)),
  takenon timestamptz NOT NULL DEFAULT now(),
  caller text NOT NULL DEFAULT '',
  company text NOT NULL DEFAULT '',
  subject text NOT NULL DEFAULT '',
  body text NOT NULL DEFAULT ''
);

-- Messages waiting to be forwarded; messagetype is the way: 0 email, 1 SMS, 4 Pushover.
CREATE TABLE courierbay.autoforwardqueue (
  queueid integer GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
  queuedate timestamptz NOT NULL DEFAULT now(),
  messageid integer NOT NULL REFERENCES courierbay.messages ON DELETE CASCADE,
  messagetype integer NOT NULL CHECK (messagetype IN (0, 1, 4)),
  addresses text NOT NULL
);
CREATE INDEX ON courierbay.autoforwardqueue (messagetype);

CREATE FUNCTION courierbay.method_text(messagetype integer) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE messagetype WHEN 0 THEN 'Email' WHEN 1 THEN 'SMS' WHEN 4 THEN 'Pushover' END
$$;

CREATE FUNCTION courierbay.kind_text(kind smallint) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE kind WHEN 0 THEN 'Phone Message' ELSE 'Text Message' END
$$;

-- The server interface --------------------------------------------------------------------------

-- Opening the database: refused unless the session presented the signature.
CREATE FUNCTION public."OpenDatabase"() RETURNS void
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
BEGIN
  PERFORM configuration.require_signature();
END
$$;

CREATE FUNCTION public."LoadCourierbaySettings"()
RETURNS TABLE ("Active" boolean, "ProcessEmails" boolean, "ProcessSMS" boolean,
               "ProcessPushover" boolean, "ProcessCheckTime" integer, "TempDirectory" text,
               "DetailedLog" boolean, "LimitLogs" boolean, "MaximumLogCount" integer,
               "LogSMSRequests" boolean, "AutoRefreshLog" boolean,
               "AutoRefreshMessageQueue" boolean, "EmailSubjectFormat" integer,
               "EmailSubject" text, "EmailSubjectField" integer,
               "EmailPhoneMessageTemplate" text, "EmailTextMessageTemplate" text,
               "SMSPhoneMessageTemplate" text, "SMSTextMessageTemplate" text,
               "PushoverPhoneMessageTemplate" text, "PushoverTextMessageTemplate" text,
               "DoServiceCheck" boolean)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  started timestamptz := clock_timestamp();
  affected integer;
BEGIN
  PERFORM configuration.require_signature();
  RETURN QUERY
    SELECT s.active, s.processemails, s.processsms, s.processpushover, s.processchecktime,
           s.tempdirectory, s.detailedlog, s.limitlogs, s.maximumlogcount, s.logsmsrequests,
           s.autorefreshlog, s.autorefreshmessagequeue, s.emailsubjectformat, s.emailsubject,
           s.emailsubjectfield, s.emailphonemessagetemplate, s.emailtextmessagetemplate,
           s.smsphonemessagetemplate, s.smstextmessagetemplate,
           s.pushoverphonemessagetemplate, s.pushovertextmessagetemplate, s.doservicecheck
    FROM courierbay.settings s ORDER BY s.settingsid;
  GET DIAGNOSTICS affected = ROW_COUNT;
  PERFORM configuration.log_statement(started, affected);
END
$$;

-- Stores the settings in the first row. A sender name or address given as NULL keeps the
-- stored one: the control center never sends them.
CREATE FUNCTION public."SaveCourierbaySettings"(
  PActive boolean, PProcessEmails boolean, PProcessSMS boolean, PProcessPushover boolean,
  PProcessCheckTime integer, PTempDirectory text, PDetailedLog boolean, PLimitLogs boolean,
  PMaximumLogCount integer, PLogSMSRequests boolean, PAutoRefreshLog boolean,
  PAutoRefreshMessageQueue boolean, PEmailSubjectFormat integer, PEmailSubject text,
  PEmailSubjectField integer, PSenderName text, PSenderAddress text,
  PEmailPhoneMessageTemplate text, PEmailTextMessageTemplate text,
  PSMSPhoneMessageTemplate text, PSMSTextMessageTemplate text,
  PPushoverPhoneMessageTemplate text, PPushoverTextMessageTemplate text,
  PDoServiceCheck boolean) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  started timestamptz := clock_timestamp();
  target integer;
BEGIN
  PERFORM configuration.require_signature();
  SELECT min(settingsid) INTO target FROM courierbay.settings;
  IF target IS NULL THEN
    INSERT INTO courierbay.settings DEFAULT VALUES RETURNING settingsid INTO target;
  END IF;
  UPDATE courierbay.settings SET
    active = PActive, processemails = PProcessEmails, processsms = PProcessSMS,
    processpushover = PProcessPushover, processchecktime = PProcessCheckTime,
    tempdirectory = PTempDirectory, detailedlog = PDetailedLog, limitlogs = PLimitLogs,
    maximumlogcount = PMaximumLogCount, logsmsrequests = PLogSMSRequests,
    autorefreshlog = PAutoRefreshLog, autorefreshmessagequeue = PAutoRefreshMessageQueue,
    emailsubjectformat = PEmailSubjectFormat, emailsubject = PEmailSubject,
    emailsubjectfield = PEmailSubjectField,
    sendername = coalesce(PSenderName, sendername),
    senderaddress = coalesce(PSenderAddress, senderaddress),
    emailphonemessagetemplate = PEmailPhoneMessageTemplate,
    emailtextmessagetemplate = PEmailTextMessageTemplate,
    smsphonemessagetemplate = PSMSPhoneMessageTemplate,
    smstextmessagetemplate = PSMSTextMessageTemplate,
    pushoverphonemessagetemplate = PPushoverPhoneMessageTemplate,
    pushovertextmessagetemplate = PPushoverTextMessageTemplate,
    doservicecheck = PDoServiceCheck
  WHERE settingsid = target;
  PERFORM configuration.log_statement(started, 1);
END
$$;

CREATE FUNCTION public."GetQueueCount"(OUT "PQueueCount" integer)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  started timestamptz := clock_timestamp();
BEGIN
  PERFORM configuration.require_signature();
  SELECT count(*) INTO "PQueueCount" FROM courierbay.autoforwardqueue;
  PERFORM configuration.log_statement(started, 1);
END
$$;

CREATE FUNCTION public."ClearMessageQueue"() RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  started timestamptz := clock_timestamp();
  affected integer;
BEGIN
  PERFORM configuration.require_signature();
  DELETE FROM courierbay.autoforwardqueue;
  GET DIAGNOSTICS affected = ROW_COUNT;
  PERFORM configuration.log_statement(started, affected);
END
$$;

CREATE FUNCTION public."GetAutoForwardQueue"()
RETURNS TABLE ("QueueID" integer, "QueueDate" text, "MessageID" integer, "MessageType" text,
               "Method" text, "Addresses" text, "Subject" text)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  started timestamptz := clock_timestamp();
  zone text := configuration.server_time_zone();
  affected integer;
BEGIN
  PERFORM configuration.require_signature();
  RETURN QUERY
    SELECT q.queueid, configuration.local_text(q.queuedate, zone), q.messageid,
           courierbay.kind_text(m.kind), courierbay.method_text(q.messagetype), q.addresses,
           m.subject
    FROM courierbay.autoforwardqueue q JOIN courierbay.messages m USING (messageid)
    ORDER BY q.queueid;
  GET DIAGNOSTICS affected = ROW_COUNT;
  PERFORM configuration.log_statement(started, affected);
END
$$;

CREATE FUNCTION public."DeleteQueuedMessagesByMessageType"(PMessageType integer) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  started timestamptz := clock_timestamp();
  affected integer;
BEGIN
  PERFORM configuration.require_signature();
  DELETE FROM courierbay.autoforwardqueue WHERE messagetype = PMessageType;
  GET DIAGNOSTICS affected = ROW_COUNT;
  PERFORM configuration.log_statement(started, affected);
END
$$;

-- PMessageList: decimal queue IDs joined by commas, nothing else.
CREATE FUNCTION public."DeleteSelectedQueueMessages"(PMessageList text) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  started timestamptz := clock_timestamp();
  affected integer;
BEGIN
  PERFORM configuration.require_signature();
  IF PMessageList !~ '^([0-9]+(,[0-9]+)*)?$' THEN
    RAISE EXCEPTION 'The message list "%" is not a list of queue IDs joined by commas.',
      PMessageList USING ERRCODE = 'invalid_parameter_value';
  END IF;
  DELETE FROM courierbay.autoforwardqueue
  WHERE queueid = ANY (string_to_array(PMessageList, ',')::integer[]);
  GET DIAGNOSTICS affected = ROW_COUNT;
  PERFORM configuration.log_statement(started, affected);
END
$$;

-- Client sessions of this database, the caller's own included.
CREATE FUNCTION public."GetServerSessions"()
RETURNS TABLE ("SessionID" text, "User" text, "IPAddress" text, "Process" text,
               "LastConnected" text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  zone text := configuration.server_time_zone();
BEGIN
  PERFORM configuration.require_signature();
  RETURN QUERY
    SELECT a.pid::text, a.usename::text, coalesce(host(a.client_addr), ''),
           coalesce(a.application_name, ''),
           configuration.local_text(coalesce(a.state_change, a.backend_start), zone)
    FROM pg_stat_activity a
    WHERE a.datname = current_database() AND a.backend_type = 'client backend'
    ORDER BY a.backend_start, a.pid;
END
$$;

-- "ENABLE STATEMENT LOGGING / MINIMUM EXECUTION n / MAXIMUM LOGGED m" of the product server.
CREATE FUNCTION public."EnableStatementLogging"(PMinimumExecution integer,
                                                PMaximumLogged integer) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
BEGIN
  PERFORM configuration.require_signature();
  IF PMinimumExecution IS NULL OR PMinimumExecution < 0 THEN
    RAISE EXCEPTION 'MINIMUM EXECUTION must be 0 or more milliseconds.'
      USING ERRCODE = 'invalid_parameter_value';
  END IF;
  IF PMaximumLogged IS NULL OR PMaximumLogged < 1 THEN
    RAISE EXCEPTION 'MAXIMUM LOGGED must be 1 or more statements.'
      USING ERRCODE = 'invalid_parameter_value';
  END IF;
  UPDATE configuration.statementlogging
  SET enabled = true, minimumexecution = PMinimumExecution, maximumlogged = PMaximumLogged;
  PERFORM configuration.trim_statement_log(PMaximumLogged);
END
$$;

-- "DISABLE STATEMENT LOGGING": the log keeps what it holds.
CREATE FUNCTION public."DisableStatementLogging"() RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
BEGIN
  PERFORM configuration.require_signature();
  UPDATE configuration.statementlogging SET enabled = false;
END
$$;

GRANT EXECUTE ON FUNCTION
  public."OpenDatabase"(), public."LoadCourierbaySettings"(),
  public."SaveCourierbaySettings"(boolean, boolean, boolean, boolean, integer, text, boolean,
    boolean, integer, boolean, boolean, boolean, integer, text, integer, text, text, text, text,
    text, text, text, text, boolean),
  public."GetQueueCount"(), public."ClearMessageQueue"(), public."GetAutoForwardQueue"(),
  public."DeleteQueuedMessagesByMessageType"(integer),
  public."DeleteSelectedQueueMessages"(text), public."GetServerSessions"(),
  public."EnableStatementLogging"(integer, integer), public."DisableStatementLogging"()
TO ringlark_client;

RESET ROLE;
